'use strict';

module.exports = process.binding('ulvo_browser_global_shortcut').globalShortcut;

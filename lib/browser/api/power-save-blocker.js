'use strict';

module.exports = process.binding('ulvo_browser_power_save_blocker').powerSaveBlocker;

'use strict';

module.exports = process.binding('ulvo_browser_protocol').protocol;

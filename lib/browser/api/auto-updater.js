'use strict';

const EventEmitter = require('events');

const { autoUpdater } = process.binding('ulvo_browser_auto_updater');

module.exports = Object.setPrototypeOf(autoUpdater, EventEmitter.prototype);

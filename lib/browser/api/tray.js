'use strict';

const EventEmitter = require('events');

const { Tray } = process.binding('ulvo_browser_tray');

Object.setPrototypeOf(Tray.prototype, EventEmitter.prototype);

module.exports = Tray;

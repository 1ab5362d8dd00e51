'use strict';

const EventEmitter = require('events');

const { powerMonitor } = process.binding('ulvo_browser_power_monitor');

module.exports = Object.setPrototypeOf(powerMonitor, EventEmitter.prototype);

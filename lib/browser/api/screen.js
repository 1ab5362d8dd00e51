'use strict';

const EventEmitter = require('events');

const { screen } = process.binding('ulvo_common_screen');

module.exports = Object.setPrototypeOf(screen, EventEmitter.prototype);

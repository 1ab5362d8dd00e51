// Emits the messages of all pages, each under the name of its channel.
'use strict';

const EventEmitter = require('events');

module.exports = new EventEmitter();

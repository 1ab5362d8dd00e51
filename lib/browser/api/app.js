'use strict';

const EventEmitter = require('events');

const { app } = process.binding('ulvo_browser_app');
Object.setPrototypeOf(app, EventEmitter.prototype);

module.exports = app;

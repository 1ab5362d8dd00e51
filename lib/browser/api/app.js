'use strict';

const EventEmitter = require('events');

const { app, appendSwitch, appendArgument } = process.binding('ulvo_browser_app');

class App extends EventEmitter {
  // Not a listener, which `removeAllListeners` would take away.
  emit(name, ...args) {
    const heard = super.emit(name, ...args);
    if (!heard && name === 'window-all-closed') this.quit();
    return heard;
  }
}

module.exports = Object.assign(Object.setPrototypeOf(app, App.prototype), { appendSwitch, appendArgument });

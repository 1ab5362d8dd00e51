'use strict';

const EventEmitter = require('events');

const { BrowserWindow } = process.binding('ulvo_browser_window');

// An open window stays even if the application keeps no reference to it.
const openWindows = new Set();

function followPageTitle(window) {
  window.webContents.on('-page-title-updated', (pageEvent, title) => {
    const event = { ...pageEvent, sender: window };
    window.emit('page-title-updated', event, title);
    if (!event.defaultPrevented && !window.isDestroyed()) window.setTitle(title);
  });
}

Object.setPrototypeOf(BrowserWindow.prototype, EventEmitter.prototype);

Object.assign(BrowserWindow.prototype, {
  _init() {
    openWindows.add(this);
    this.once('closed', () => openWindows.delete(this));
    followPageTitle(this);
  },

  loadURL(url, options) {
    this.webContents.loadURL(url, options);
  },
});

module.exports = BrowserWindow;

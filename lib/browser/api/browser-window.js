'use strict';

const EventEmitter = require('events');

const { BrowserWindow } = process.binding('ulvo_browser_window');
const openWindows = require('../lib/open-windows');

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
    openWindows.windows.add(this);
    this.once('closed', () => openWindows.windows.delete(this));
    followPageTitle(this);
    // The application may have destroyed its menu since it set it.
    const menu = openWindows.applicationMenu;
    if (menu && !menu.isDestroyed()) this.setMenu(menu);
  },

  loadURL(url, options) {
    this.webContents.loadURL(url, options);
  },
});

module.exports = BrowserWindow;

'use strict';

const EventEmitter = require('events');

const { Tray } = process.binding('ulvo_browser_tray');

Object.setPrototypeOf(Tray.prototype, EventEmitter.prototype);

// The Menu answers for the items that the icon shows, so it lives as long as its tray.
const contextMenus = new WeakMap();

Tray.prototype.setContextMenu = function setContextMenu(menu) {
  this._setContextMenu(menu);
  contextMenus.set(this, menu);
};

module.exports = Tray;

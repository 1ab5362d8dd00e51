// What `require('vantorin')` gives the main script.
'use strict';

const lazyMembers = require('../../common/lib/lazy-members');

module.exports = lazyMembers({
  ...require('../../common/lib/members'),
  app: 'browser/api/app',
  autoUpdater: 'browser/api/auto-updater',
  BrowserWindow: 'browser/api/browser-window',
  contentTracing: 'browser/api/content-tracing',
  desktopCapturer: 'browser/api/desktop-capturer',
  dialog: 'browser/api/dialog',
  globalShortcut: 'browser/api/global-shortcut',
  ipc: 'browser/api/ipc',
  Menu: 'browser/api/menu',
  powerMonitor: 'browser/api/power-monitor',
  powerSaveBlocker: 'browser/api/power-save-blocker',
  protocol: 'browser/api/protocol',
  screen: 'browser/api/screen',
  session: 'browser/api/session',
  Tray: 'browser/api/tray',
});

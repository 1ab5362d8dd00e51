'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// The listener comes first, so that the page engine would replace its handler.
function application() {
  const { app, BrowserWindow } = require('vantorin');
  process.on('SIGUSR1', () => app.exit(42));
  app.on('ready', () => {
    const window = new BrowserWindow({ show: false });
    window.webContents.on('did-finish-load', () => process.kill(process.pid, 'SIGUSR1'));
    window.loadURL('about:blank');
  });
}

test('SIGUSR1 belongs to Node.js, not to the garbage collector of the page engine', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const { code, stderr } = await desktop.launch({ 'index.js': application }).ended();
  assert.equal(code, 42, stderr);
  assert.doesNotMatch(stderr, /signal/i);
});

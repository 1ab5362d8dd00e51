'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { serve } = require('./peers');

// Takes the protocol object, then adds a switch, then registers a scheme, all before `ready`; prints the titles of a
// page of that scheme and of one that the switch leads to.
function registerEarly() {
  const { once } = require('node:events');
  const { app, BrowserWindow, protocol } = require('vantorin');
  app.appendSwitch('host-resolver-rules', `MAP mapped.test 127.0.0.1:${process.env.PORT}`);
  protocol.registerStringProtocol('early', (request, callback) => callback({
    data: '<title>early</title>', mimeType: 'text/html',
  }));
  app.on('ready', async () => {
    for (const url of ['early://app/', 'http://mapped.test/']) {
      const window = new BrowserWindow({ show: false, webPreferences: { nodeIntegration: false } });
      window.loadURL(url);
      await once(window.webContents, 'did-finish-load');
      console.log(window.webContents.getTitle());
    }
    app.quit();
  });
}

test('taking the protocol object before `ready` leaves the switches of the session open', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const server = await serve(t, (request, response) => response.end('<title>mapped</title>'));
  const program = await desktop.launch({ 'index.js': registerEarly }, { env: { PORT: server.port } }).ended();
  assert.deepEqual(program.lines, ['early', 'mapped'], program.stderr);
});

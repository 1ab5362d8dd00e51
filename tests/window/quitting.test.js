'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// Opens two windows that it keeps no reference to, and ends as ENDING says.
function main() {
  const { once } = require('node:events');
  const { readFileSync } = require('node:fs');
  const { app, BrowserWindow } = require('vantorin');

  const print = (emitter, ...names) => names.forEach((name) => emitter.on(name, () => console.log(name)));
  const ENDINGS = {
    quit() {
      print(app, 'window-all-closed');
      app.quit();
    },
    close: () => BrowserWindow.getAllWindows().forEach((window) => window.close()),
    async exit() {
      const { webContents } = BrowserWindow.fromId(1);
      webContents.executeJavaScript('document.title = "stuck"; setTimeout(() => { for (;;); })');
      await once(webContents, '-page-title-updated');
      // WebKit complains on standard error if a renderer stays long after its page.
      const children = () => readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8');
      const before = children();
      webContents.destroy();
      setInterval(() => children() !== before && app.exit(7), 20);
    },
  };

  print(app, 'before-quit', 'will-quit', 'quit');
  try {
    new BrowserWindow();
  } catch (error) {
    console.log(error.message);
  }
  app.on('ready', async () => {
    for (let i = 0; i < 2; i++) {
      const window = new BrowserWindow();
      print(window, 'close', 'closed');
      window.loadURL('data:text/html,Hello');
      await once(window.webContents, 'did-finish-load');
    }
    setImmediate(() => {
      gc();
      ENDINGS[process.env.ENDING]();
    });
  });
}

for (const [ending, windowManager, code, events] of [
  ['quit', true, 0, ['before-quit', 'close', 'close', 'closed', 'will-quit', 'quit', 'closed']],
  ['close', false, 0, ['close', 'close', 'closed', 'before-quit', 'will-quit', 'quit', 'closed']],
  ['exit', true, 7, ['closed', 'will-quit', 'quit', 'closed']],
]) {
  test(`${ending} with two windows ends in order`, async (t) => {
    const desktop = await Desktop.open(t, { windowManager });
    const app = desktop.launch({ 'index.js': main }, { args: ['--js-flags=--expose-gc'], env: { ENDING: ending } });
    await app.ended();
    assert.deepEqual(app.lines, ['Cannot create BrowserWindow before app is ready', ...events], app.stderr);
    assert.equal(app.code, code);
    assert.doesNotMatch(app.stderr, /CRITICAL|ERROR/);
  });
}

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// Visits a page in each of the partitions that the arguments name, and prints how many visits it has counted.
function visitPartitions() {
  const { once } = require('node:events');
  const { app, BrowserWindow } = require('vantorin');
  app.setPath('userData', 'outer/data');
  app.on('ready', async () => {
    for (const partition of JSON.parse(process.env.PARTITIONS)) {
      const window = new BrowserWindow({ show: false, webPreferences: { partition, nodeIntegration: false } });
      window.loadURL(`file://${__dirname}/count.html`);
      while (!/^\d+$/.test(window.webContents.getTitle())) await once(window, 'page-title-updated');
      console.log(window.webContents.getTitle());
    }
    app.quit();
  });
}

test('partitions keep their storage apart, and inside the user-data folder', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const files = {
    'index.js': visitPartitions,
    'count.html': '<script>document.title = localStorage.visits = +(localStorage.visits ?? 0) + 1;</script>',
  };
  const visit = async (...partitions) =>
    (await desktop.launch(files, { env: { PARTITIONS: JSON.stringify(partitions) } }).ended()).lines.join(' ');

  // Names that differ only in case share a folder, and so a context.
  assert.equal(await visit('persist:My Part', 'persist:my part', 'My Part', 'My Part', 'memory', ''), '1 2 1 2 1 1');
  assert.equal(await visit('persist:My Part', 'My Part', 'persist:'), '3 1 2');
  const PATHS = ['../../x', '/root', 'a/b', 'a//b/', '.'];
  assert.equal(await visit(...PATHS.map((name) => `persist:${name}`)), '1 1 1 2 1');

  const stores = fs.readdirSync(desktop.path('outer'), { recursive: true })
    .filter((file) => file.endsWith('/localstorage')).map((folder) => folder.replace('/localstorage', ''));
  const partitions = ['%2E', '%2E%2E/%2E%2E/x', '%2Froot', 'a/b', 'my%20part'];
  assert.deepEqual(stores.sort(), ['data', ...partitions.map((name) => `data/Partitions/${name}`)]);
  assert.ok(!fs.existsSync(desktop.path('outer/data/Partitions/memory')));
  assert.ok(!fs.existsSync(desktop.path('home/.config/test-app')));
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

function mainScript() {
  const { app, dialog } = require('vantorin');
  dialog.showErrorBox('Cannot start', 'The settings are damaged.');
  console.log('dismissed');
  app.on('ready', () => app.exit(3));
}

test('an error box blocks the main script before the application is ready', async (t) => {
  const desktop = await Desktop.open(t);
  const app = desktop.launch({ 'index.js': mainScript });
  const focus = ['search', '--onlyvisible', '--name', '^Error$', 'windowactivate', '--sync'];
  await until(async () => (await desktop.run('xdotool', focus)).code === 0);
  assert.deepEqual(app.lines, []);
  await desktop.run('xdotool', ['key', 'Return']);
  const { code, lines } = await app.ended();
  assert.deepEqual([code, lines], [3, ['dismissed']]);
});

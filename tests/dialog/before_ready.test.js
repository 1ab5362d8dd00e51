'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

function mainScript() {
  const { app, dialog } = require('vantorin');
  dialog.showErrorBox('Cannot start', 'The settings are damaged.');
  console.log('dismissed');
  app.on('ready', () => app.exit(3));
}

test('an error box blocks the main script before the application is ready', async (t) => {
  const desktop = await Desktop.open(t);
  const app = desktop.launch({ 'index.js': mainScript });
  await desktop.run('xdotool', ['search', '--sync', '--onlyvisible', '--name', '^Error$', 'windowactivate', '--sync']);
  assert.equal(app.stdout, '');
  await desktop.run('xdotool', ['key', 'Return']);
  const { code, stdout } = await app.ended();
  assert.deepEqual([code, stdout], [3, 'dismissed\n']);
});

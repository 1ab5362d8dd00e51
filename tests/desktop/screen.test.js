'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

test('screen loads only on the main thread of an application that is ready', async (t) => {
  function main() {
    const vantorin = require('vantorin');
    const { Worker } = require('worker_threads');
    try {
      vantorin.screen;
    } catch (error) {
      console.log(error.message);
    }
    vantorin.app.on('ready', () => {
      console.log(vantorin.screen.getAllDisplays().length);
      new Worker('process.binding("ulvo_common_screen")', { eval: true }).on('error', (error) => {
        console.log(error.message);
        vantorin.app.quit();
      });
    });
  }
  const desktop = await Desktop.open(t, { windowManager: false });
  const { lines } = await desktop.launch({ 'index.js': main }).ended();
  assert.deepEqual(lines, [
    'Cannot initialize "screen" module before app is ready',
    '1',
    'This module cannot be used in a worker thread',
  ]);
});

// How much processor time an application with one window uses while nothing happens.
'use strict';

const fs = require('node:fs');
const { setTimeout: sleep } = require('node:timers/promises');

const { Desktop } = require('../tests/support/desktop');
const { report } = require('./support/measure');

const SETTLE_MS = 5_000;
const MEASURE_MS = 20_000;

function application() {
  const { app, BrowserWindow } = require('vantorin');
  app.on('ready', () => {
    const window = new BrowserWindow({});
    window.loadURL(`file://${__dirname}/index.html`);
    window.webContents.on('did-finish-load', () => console.log('loaded'));
  });
}

// Of a process and all its descendants.
function getProcessorMilliseconds(id) {
  const MILLISECONDS_PER_TICK = 10;
  const [user, system] = fs.readFileSync(`/proc/${id}/stat`, 'utf8').split(') ')[1].split(' ').slice(11);
  const children = fs.readFileSync(`/proc/${id}/task/${id}/children`, 'utf8').match(/\d+/g) ?? [];
  return children.reduce((sum, child) => sum + getProcessorMilliseconds(child), (+user + +system) * MILLISECONDS_PER_TICK);
}

async function main() {
  const desktop = await Desktop.open();
  try {
    const app = desktop.launch({ 'index.js': application, 'index.html': '<h1>Idle</h1>' });
    await app.printed(/loaded/);
    await sleep(SETTLE_MS);
    const before = getProcessorMilliseconds(app.process.pid);
    await sleep(MEASURE_MS);
    const used = getProcessorMilliseconds(app.process.pid) - before;
    report('all processes, idle', (100 * used) / MEASURE_MS, { unit: '% of a core', atMost: 1 });
  } finally {
    desktop.close();
  }
}

main();

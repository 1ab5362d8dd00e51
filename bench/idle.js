// How much processor time an application with one window uses while nothing happens.
'use strict';

const fs = require('node:fs');
const { setTimeout: sleep } = require('node:timers/promises');

const { Desktop } = require('../tests/support/desktop');
const { report } = require('./support/measure');

// For about this long after a load, both script engines still tidy their heaps.
const PERIOD_MS = 30_000;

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
  const own = (Number(user) + Number(system)) * MILLISECONDS_PER_TICK;
  return children.reduce((sum, child) => sum + getProcessorMilliseconds(child), own);
}

async function measurePercent(id) {
  const before = getProcessorMilliseconds(id);
  await sleep(PERIOD_MS);
  return (100 * (getProcessorMilliseconds(id) - before)) / PERIOD_MS;
}

async function main() {
  const desktop = await Desktop.open();
  try {
    const app = desktop.launch({ 'index.js': application, 'index.html': '<h1>Idle</h1>' });
    await app.printed(/loaded/);
    const unit = '% of a core';
    report('all processes, just after the load', await measurePercent(app.process.pid), { unit });
    report('all processes, idle', await measurePercent(app.process.pid), { unit, atMost: 1 });
  } finally {
    desktop.close();
  }
}

main();

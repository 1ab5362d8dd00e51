'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { app } = require('vantorin');

const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const SAMPLE = path.join(process.env.VANTORIN_BUILD, 'examples', 'sample_plugin.so');
const FLASH = 'application/x-shockwave-flash';

app.appendSwitch('ppapi-flash-path', SAMPLE);
app.appendSwitch('ppapi-flash-version', '20');

let reports = 0;

// A page whose elements report to a file of their own; `lines()` reads what they wrote.
async function openPlugins(t, body, { plugins = true, ...options } = {}) {
  const report = path.resolve(`report-${++reports}.jsonl`);
  fs.writeFileSync(report, '');
  const html = body.replaceAll('REPORT', report);
  const window = await openWindow(t, { html, webPreferences: { plugins }, ...options });
  const lines = () =>
    fs.readFileSync(report, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  const find = (action, instance) =>
    until(() => lines().find((line) => line.action === action && (instance === undefined || line.instance === instance)));
  return { window, lines, find, report };
}

const embed = (actions = '', type = FLASH) => `<embed type="${type}" width="200" height="100" report="REPORT" actions="${actions}">`;

test('an element of either type starts the plug-in in a process of its own', async (t) => {
  const { find, lines, window } = await openPlugins(t, `${embed()}<object type="application/futuresplash" width="200" height="100"><param name="report" value="REPORT"></object>`);
  const created = await until(() => lines().filter((line) => line.action === 'created').length === 2 && lines());
  assert.equal(created[0].pid, created[1].pid);
  assert.notEqual(created[0].pid, process.pid);
  assert.ok(created.every((line) => line.painted));
  await find('created');
  window.destroy();
});

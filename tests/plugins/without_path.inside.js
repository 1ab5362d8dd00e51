'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

test('without a plug-in path, no element starts a plug-in', async (t) => {
  const report = path.resolve('report.jsonl');
  fs.writeFileSync(report, '');
  const html = ['application/x-shockwave-flash', 'application/futuresplash']
    .map((type) => `<embed type="${type}" width="200" height="100" report="${report}">`)
    .join('');
  const window = await openWindow(t, { html, webPreferences: { plugins: true } });
  window.webContents.executeJavaScript('document.title = `canvases ${document.querySelectorAll("canvas").length}`');
  await until(() => window.webContents.getTitle().startsWith('canvases'));
  assert.equal(window.webContents.getTitle(), 'canvases 0');
  assert.equal(fs.readFileSync(report, 'utf8'), '');
});

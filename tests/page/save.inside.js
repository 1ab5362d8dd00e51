// A page saves itself: whole with its resources, as MHTML, or as its own bytes.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { draw } = require('../support/pictures');
const { openWindow } = require('../support/windows');
const { serve, visit } = require('./site');

const REPORT = `<!doctype html><html><head><title>Report</title>
<link rel="stylesheet" href="/styles/report.css?v=1"><base href="/deep/"></head>
<body><img id="chart" src="/images/chart.png"><img id="again" src="../images/chart.png">
<img id="local" src="file:///etc/hostname"><a id="away" href="next.html">next</a></body></html>`;

// A server of the report, its styles and its picture, whose answers a test may hold back.
async function reportSite(t, { holdPicture = false } = {}) {
  const png = draw('png', '6x4 #0000ff');
  return serve(t, {
    '/report': REPORT,
    '/styles/report.css?v=1': (request, response) =>
      response.writeHead(200, { 'Content-Type': 'text/css' }).end('body { background: rgb(0, 128, 0) }'),
    '/images/chart.png': (request, response) => {
      if (holdPicture) return;
      response.writeHead(200, { 'Content-Type': 'image/png' }).end(png);
    },
  });
}

// Answers the arguments of each call of the callback, once the first has come, and what savePage answered.
async function save(page, file, type) {
  const calls = [];
  let started;
  await new Promise((resolve) => {
    started = page.savePage(file, type, (...args) => {
      calls.push(args);
      resolve();
    });
    if (!started) resolve();
  });
  // A second call would come at once.
  await new Promise(setImmediate);
  return { started, calls };
}

test('a complete save reopens with its picture and styles once the server is gone', async (t) => {
  const site = await reportSite(t);
  const window = await openWindow(t, { webPreferences: { nodeIntegration: false } });
  await visit(window.webContents, site.url('/report'));
  const file = path.resolve('report.html');
  assert.deepEqual(await save(window.webContents, file, 'HTMLComplete'), { started: true, calls: [[null]] });
  assert.deepEqual(fs.readdirSync('report_files').sort(), ['chart.png', 'report.css']);
  site.close();

  await visit(window.webContents, `file://${file}`);
  assert.deepEqual(
    await evaluate(window.webContents, () => [
      getComputedStyle(document.body).backgroundColor,
      ...[chart, again].map((image) => `${image.naturalWidth}x${image.naturalHeight} ${image.getAttribute('src')}`),
      away.href.startsWith('http://127.0.0.1:'),
      local.getAttribute('src'),
      document.querySelectorAll('base').length,
    ]),
    ['rgb(0, 128, 0)', '6x4 report_files/chart.png', '6x4 report_files/chart.png', true, 'file:///etc/hostname', 0],
  );

  // A page of the user's own files saves them too.
  assert.deepEqual(await save(window.webContents, path.resolve('copy.html'), 'htmlComplete'),
    { started: true, calls: [[null]] });
  assert.deepEqual(fs.readdirSync('copy_files').sort(), ['chart.png', 'hostname', 'report.css']);
});

test('MHTML holds the picture, and an HTML-only save the document as it came', async (t) => {
  const site = await reportSite(t);
  const window = await openWindow(t, { webPreferences: { nodeIntegration: false } });
  await visit(window.webContents, site.url('/report'));

  assert.deepEqual(await save(window.webContents, 'report.mhtml', 'mhtml'), { started: true, calls: [[null]] });
  const mhtml = fs.readFileSync('report.mhtml', 'latin1');
  assert.match(mhtml, /Content-Type: image\/png/);
  assert.match(mhtml, new RegExp(`Content-Location: ${site.url('/images/chart.png')}`));
  assert.match(mhtml, /Content-Type: text\/css/);

  assert.deepEqual(await save(window.webContents, 'only.html', 'htmlOnly'), { started: true, calls: [[null]] });
  assert.equal(fs.readFileSync('only.html', 'utf8'), REPORT);
});

test('a save that cannot be written fails, leaving nothing; a wrong type or no document starts nothing', async (t) => {
  const site = await reportSite(t);
  const window = await openWindow(t, { webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  // A folder that is a file stops even a user who may write anywhere.
  fs.mkdirSync('locked');
  fs.writeFileSync('locked/kept.html', 'kept');

  assert.equal(page.savePage('page.html', 'htmlOnly', () => assert.fail('called')), false);
  await visit(page, site.url('/report'));
  for (const type of ['htmlOnly', 'htmlComplete', 'mhtml']) {
    for (const file of ['locked/kept.html/page.html', 'locked/missing/page.html']) {
      const { started, calls } = await save(page, file, type);
      assert.deepEqual([started, calls.length, String(calls[0]?.[0])], [true, 1, 'Error: Fail to save page'], `${type} ${file}`);
    }
  }
  assert.deepEqual(fs.readdirSync('locked'), ['kept.html']);
  assert.equal(fs.readFileSync('locked/kept.html', 'utf8'), 'kept');

  assert.throws(() => page.savePage('page.html', 'pdf', () => {}), /Error processing argument 1/);
  assert.throws(() => page.savePage('page.html', 1, () => {}), /Error processing argument 1/);
});

test('a complete save that its page does not outlive reports a failure once', async (t) => {
  const site = await reportSite(t, { holdPicture: true });
  const window = await openWindow(t, { webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  page.loadURL(site.url('/report'));
  await new Promise((resolve) => page.once('dom-ready', resolve));
  const calls = [];
  const called = new Promise((resolve) => {
    assert.equal(page.savePage(path.resolve('gone.html'), 'htmlComplete', (...args) => resolve(calls.push(args))), true);
  });
  // The save now waits for the picture, which never comes.
  const { until } = require('../support/sandbox');
  await until(() => site.requests.filter((request) => request.url === '/images/chart.png').length >= 2);
  window.destroy();
  await called;
  await new Promise(setImmediate);
  assert.deepEqual(calls.map(([error]) => String(error)), ['Error: Fail to save page']);
  assert.equal(fs.existsSync('gone.html'), false);
});

'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const { test } = require('node:test');
const { BrowserWindow } = require('vantorin');

const { until } = require('../support/sandbox');
const { openWindow, run, screenPixel, xid } = require('../support/windows');

const BOUNDS = { x: 100, y: 100, width: 300, height: 200, frame: false };

const expectPixel = (x, y, color) => until(async () => (await screenPixel(x, y)) === color);

test('options are rewritten in place, and shared with the page', (t) => {
  const preferences = { 'node-integration': true, 'a--b-1': { '-x-': 1 } };
  const options = { 'min-width': 301, minWidth: 302, show: false, nodeIntegration: undefined, 'web-preferences': preferences };
  options.self = options;
  const window = new BrowserWindow(options);
  t.after(() => window.destroy());

  assert.deepEqual(Object.keys(options).sort(), ['minWidth', 'nodeIntegration', 'self', 'show', 'webPreferences']);
  assert.deepEqual(preferences, { nodeIntegration: undefined, aB1: { X: 1 } });
  assert.equal(window.webContents.browserWindowOptions, options);
  assert.deepEqual([window.getMinimumSize(), window.getTitle()], [[301, 0], 'Vantorin']);
  assert.equal(BrowserWindow.fromId(window.id), window);
  assert.equal(BrowserWindow.fromId(window.id + 1000), null);
  assert.throws(() => BrowserWindow.fromId(String(window.id)), /^TypeError: Error processing argument 0\.$/);
  assert.ok(BrowserWindow.getAllWindows().includes(window));
  assert.equal(window.webContents.getOwnerBrowserWindow(), window);
  assert.throws(() => new BrowserWindow({}, {}), TypeError);
});

test('the title follows the page unless that is prevented', async (t) => {
  const window = new BrowserWindow(5);
  t.after(() => window.destroy());
  window.loadURL('data:text/html;charset=utf-8,<title>Grüße</title>');
  await once(window, 'page-title-updated');
  await xid(window);
  assert.equal(window.getTitle(), 'Grüße');

  window.on('page-title-updated', (event) => event.preventDefault());
  window.webContents.executeJavaScript('document.title = [confirm("?"), prompt("?", "text"), alert("!")].map(String)');
  const [, title] = await once(window, 'page-title-updated');
  assert.deepEqual([title, window.getTitle()], ['false,null,undefined', 'Grüße']);
});

test('the background colour shows, with or without a page', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, backgroundColor: '#abc' });
  await expectPixel(200, 200, 'AABBCC');
  window.loadURL('data:text/html,<div style="height: 20px; background: red">');
  await expectPixel(200, 115, 'FF0000');
  await expectPixel(200, 200, 'AABBCC');
  window.setBackgroundColor('#12345g');
  await expectPixel(200, 200, '000000');
  window.webContents.destroy();
  window.setBackgroundColor('#00FF80');
  await expectPixel(200, 200, '00FF80');
});

test('a transparent window shows what is behind it', async (t) => {
  const compositor = spawn('xcompmgr');
  t.after(() => compositor.kill());
  await openWindow(t, { ...BOUNDS, backgroundColor: '#00f' });
  await openWindow(t, { ...BOUNDS, transparent: true, html: '<div style="height: 20px; background: red">' });
  await expectPixel(200, 115, 'FF0000');
  await expectPixel(200, 200, '0000FF');
});

test('a capture has the asked area, clipped to the view', async (t) => {
  const html = `<body style="height: 2000px; overflow: hidden; background: blue">
    <div style="position: fixed; left: 250px; top: 150px; right: 0; bottom: 0; background: red">`;
  for (const show of [true, false]) {
    const window = await openWindow(t, { ...BOUNDS, show, html });
    async function capture(...area) {
      const image = await new Promise((resolve) => window.capturePage(...area, resolve));
      if (image.isEmpty()) return 'empty';
      fs.writeFileSync('capture.png', image.toPng());
      return run('convert', 'capture.png', '-alpha', 'off', '-format', '%wx%h %[hex:p{0,0}]', 'info:');
    }
    assert.equal(await capture(), '300x200 0000FF');
    assert.equal(await capture({ x: 260, y: 160, width: 100, height: 20 }), '40x20 FF0000');
    assert.equal(await capture({ x: -10, y: -10, width: 2147483647, height: 30 }), '300x20 0000FF');
    assert.equal(await capture({ x: 400, y: 0, width: 10, height: 10 }), 'empty');
    assert.throws(() => window.capturePage(BOUNDS, () => {}, 1), TypeError);
  }
  const unloaded = await openWindow(t);
  await new Promise((resolve) => unloaded.capturePage(resolve));
});

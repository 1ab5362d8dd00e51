// What a page's webFrame does to its own frame: zoom, name and the privileges of URL schemes.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { protocol } = require('vantorin');
const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const complete = (method, ...args) =>
  new Promise((resolve) => protocol[method](...args, (error) => resolve(error && error.message)));

test('zoom is kept between a quarter and five times, reads back at once, and lays out the page', async (t) => {
  const window = await openWindow(t, { width: 800, height: 300, html: '<p>Text</p>' });
  const page = window.webContents;
  const normal = await evaluate(page, () => innerWidth);
  const results = await evaluate(page, () => {
    const { webFrame } = require('vantorin');
    const set = (method, value) => [webFrame[method](value), webFrame.getZoomFactor()];
    const round = (values) => values.map((value) => Math.round(value * 1e9) / 1e9);
    return [
      [webFrame.setZoomLevel(0), webFrame.getZoomFactor()],
      [webFrame.setZoomFactor(1.2), webFrame.getZoomLevel()],
      round(set('setZoomFactor', 0)),
      round(set('setZoomFactor', 100)),
      // Not a factor at all: the zoom stays.
      round(set('setZoomFactor', -1)),
      round(set('setZoomLevel', NaN))[1],
      round(set('setZoomLevel', -1)),
      webFrame.setZoomFactor(2),
    ];
  });
  assert.deepEqual(results, [[0, 1], [1.2, 1], [0.25, 0.25], [5, 5], [5, 5], 5, [-1, 0.833333333], 2]);
  await until(() => evaluate(page, (normal) => Math.abs(innerWidth - normal / 2) <= 1, normal));

  const errors = await evaluate(page, () => {
    const { webFrame } = require('vantorin');
    return [() => webFrame.setZoomLevel('2'), () => webFrame.setZoomFactor()].map((call) => {
      try {
        call();
      } catch (error) {
        return error.name;
      }
      return null;
    });
  });
  assert.deepEqual(errors, ['TypeError', 'TypeError']);
});

test('the frame takes the name that the page gives it', async (t) => {
  const window = await openWindow(t, { html: '<p>Text</p>' });
  const name = await evaluate(window.webContents, () => {
    require('vantorin').webFrame.setName('named');
    return window.name;
  });
  assert.equal(name, 'named');
});

test('an https page runs a script of a custom scheme only once the scheme counts as secure', async (t) => {
  const scheme = 'test-secure';
  assert.equal(await complete('registerStringProtocol', scheme, (request, callback) =>
    callback({ data: 'ran.push(document.currentScript.src)', mimeType: 'text/javascript' })), null);
  t.after(() => protocol.unregisterProtocol(scheme));
  assert.equal(await complete('interceptStringProtocol', 'https', (request, callback) =>
    callback({ data: '<p>Secure</p>', mimeType: 'text/html' })), null);
  t.after(() => protocol.uninterceptProtocol('https'));

  const window = await openWindow(t);
  const page = window.webContents;
  await new Promise((resolve) => {
    page.once('did-finish-load', resolve);
    window.loadURL('https://secure.invalid/');
  });
  const run = (name) => evaluate(page, (url) => new Promise((resolve) => {
    window.ran ??= [];
    const script = document.createElement('script');
    script.src = url;
    script.onload = () => resolve(ran.includes(url));
    script.onerror = () => resolve('blocked');
    document.head.append(script);
  }), `${scheme}://app/${name}.js`);

  assert.equal(await evaluate(page, () => isSecureContext), true);
  assert.equal(await run('before'), 'blocked');
  await evaluate(page, (scheme) => require('vantorin').webFrame.registerURLSchemeAsSecure(scheme), scheme);
  assert.equal(await run('after'), true);
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate, load, openPage } = require('../net/pages');
const peers = require('../net/peers');
const { Sandbox, until } = require('../support/sandbox');
const { record, serve, visit } = require('./site');

test('inserted CSS gets past a content policy, and ends with the document', async (t) => {
  const site = await serve(t, { '/': '<meta http-equiv="Content-Security-Policy" content="style-src \'none\'">' });
  const page = openPage(t);
  const margin = () => evaluate(page, () => getComputedStyle(document.body).marginTop);
  await visit(page, site.url());
  page.insertCSS('body { margin: 42px }');
  await until(async () => await margin() === '42px');
  await visit(page, site.url('/next'));
  await until(async () => await margin() === '8px');
});

test('service workers are found by the page\'s address, and unregistered by their exact scope', async (t) => {
  const site = await serve(t, {
    '/worker.js': (request, response) => response.setHeader('Content-Type', 'text/javascript').end(),
  });
  const page = openPage(t);
  const ask = (method) => new Promise((resolve) => page[method](resolve));
  const both = async () => [await ask('hasServiceWorker'), await ask('unregisterServiceWorker')];

  assert.deepEqual(await both(), [false, false]);
  await visit(page, 'data:text/html,');
  assert.deepEqual(await both(), [false, false]);
  await visit(page, site.url('/within'));
  await evaluate(page, () => navigator.serviceWorker.register('/worker.js').then(() => {}));
  assert.deepEqual(await both(), [true, false]);
  await visit(page, site.url());
  assert.deepEqual(await both(), [true, true]);
  assert.deepEqual(await both(), [false, false]);
});

test('web preferences change what a page can do', async (t) => {
  const foreign = await serve(t, { '/': 'secret' });
  const site = await serve(t);
  const probe = (url) => Promise.all([
    fetch(url).then((response) => response.text(), () => 'refused'),
    `${document.visibilityState} ${document.hidden}`,
    CSS.supports('field-sizing: content'),
    'beginLayer' in CanvasRenderingContext2D.prototype,
    Boolean(document.createElement('canvas').getContext('webgl')),
    typeof AudioContext,
    getComputedStyle(document.body.appendChild(document.createElement('textarea'))).resize,
  ]);
  const usual = [true, 'function', 'both'];
  for (const [preferences, expected] of [
    [{}, ['refused', 'hidden true', false, false, ...usual]],
    [{ webSecurity: false, experimentalFeatures: true }, ['secret', 'hidden true', true, false, ...usual]],
    [{ pageVisibility: true, experimentalCanvasFeatures: true }, ['refused', 'visible false', false, true, ...usual]],
    [{ webgl: false, webaudio: false, textAreasAreResizable: false }, ['refused', 'hidden true', false, false, false, 'undefined', 'none']],
  ]) {
    const page = openPage(t, preferences);
    await visit(page, site.url());
    assert.deepEqual(await evaluate(page, probe, foreign.url()), expected);
  }
});

test("a page's renderer gets the switches of its preferences", async (t) => {
  const names = ['disable-direct-write', 'enable-plugins', 'experimental-features', 'experimental-canvas-features',
    'overlay-scrollbars', 'shared-worker', 'page-visiblity', 'node-integration', 'preload', 'zoom-factor',
    'guest-instance-id'];
  const site = await serve(t);
  for (const [preferences, expected] of [
    [{ nodeIntegration: true }, ['node-integration=true']],
    [{ nodeIntegration: 'yes', zoomFactor: 1, guestInstanceId: 1.5, plugins: false, directWrite: true, preload: 'x.js' },
      ['node-integration=true']],
    [{ nodeIntegration: 1, zoomFactor: 1.5, plugins: true, directWrite: false, sharedWorker: false, pageVisibility: true },
      ['disable-direct-write', 'enable-plugins', 'shared-worker=false', 'page-visiblity=true', 'node-integration=true',
        'zoom-factor=1.5']],
  ]) {
    const page = openPage(t, preferences);
    await visit(page, site.url());
    const switches = await evaluate(page, (names) => process.argv.filter((arg) => names.includes(arg.slice(2).split('=')[0]))
      .map((arg) => arg.slice(2)), names);
    assert.deepEqual(switches, expected, JSON.stringify(preferences));
  }
});

test('an https page runs http scripts only when the preferences allow insecure content', async (t) => {
  // Posing as a proxy, so that the script's host is not the loopback one, which counts as secure.
  const proxy = await peers.serve(t, (request, response) =>
    response.setHeader('Content-Type', 'text/javascript').end('window.ran = true'));
  const secure = await peers.serve(t, (request, response) =>
    response.end('<script src="http://plain.test/script.js"></script>'), peers.makeCertificate(new Sandbox(t), 'page'));
  for (const [preferences, ran] of [
    [{}, false],
    [{ allowRunningInsecureContent: true }, true],
    [{ webSecurity: false }, true],
    [{ webSecurity: false, allowRunningInsecureContent: false }, false],
  ]) {
    const page = openPage(t, preferences);
    page.session.setCertificateVerifyProc((host, certificate, answer) => answer(true));
    await new Promise((resolve) => page.session.setProxy(`http=127.0.0.1:${proxy.port}`, resolve));
    assert.equal(await load(page, secure.url), 0);
    assert.equal(await evaluate(page, () => Boolean(window.ran)), ran, JSON.stringify(preferences));
  }
});

test('a page without JavaScript still reports its progress', async (t) => {
  const site = await serve(t, { '/': '<title>Plain</title><script>document.title = "Ran"</script><iframe src="/a">' });
  const page = openPage(t, { javascript: false });
  const events = record(page, ['dom-ready', 'did-frame-finish-load']);
  await visit(page, site.url());
  assert.equal(page.getTitle(), 'Plain');
  assert.deepEqual(events.sort(), [['did-frame-finish-load', false], ['did-frame-finish-load', true], ['dom-ready']]);
});

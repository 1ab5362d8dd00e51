// The main process's side of guest pages: sizing, what a page may ask of guests, and pages that have gone.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { serve } = require('../page/site');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const { create } = process.binding('ulvo_browser_web_contents');
const { addGuest } = process.binding('ulvo_browser_web_view_manager');

function openGuest(t) {
  const guest = create({ isGuest: true, nodeIntegration: false });
  t.after(() => guest.isDestroyed() || guest.destroy());
  const sizes = [];
  guest.on('size-changed', (event, ...size) => sizes.push(size));
  return { guest, sizes };
}

const openEmbedder = (t, html = '') => openWindow(t, { html, webPreferences: { nodeIntegration: true } });

test('"setSize" keeps limits in order, needs both to size automatically, and reports leaving it', (t) => {
  const { guest, sizes } = openGuest(t);
  // Each step, and the events that it emits at once.
  for (const [size, emitted] of [
    [{ normal: { width: 500 } }, []],
    [{ enableAutoSize: true, min: { width: 0, height: 0 }, max: { width: 10, height: 10 } }, []],
    [{ enableAutoSize: false }, []],
    [{ enableAutoSize: true, min: { width: 400, height: 300 }, max: { width: 200, height: 600 } }, []],
    [{ enableAutoSize: false, normal: { width: 640, height: 480 } }, [[500, 300, 640, 480]]],
    [{ enableAutoSize: false, normal: { width: -5, height: 100 } }, []],
  ]) {
    sizes.length = 0;
    guest.setSize(size);
    assert.deepEqual(sizes, emitted, JSON.stringify(size));
  }
});

test('an element finds no guest once that has gone, and a page acts only on its own guests', async (t) => {
  const server = await serve(t);
  const embedder = (await openEmbedder(t)).webContents;
  const elementInstanceId = await evaluate(embedder, () => process.binding('ulvo_renderer_guest_view').createElement());
  assert.ok(elementInstanceId > 0);
  const { guest } = openGuest(t);
  addGuest(1000, elementInstanceId, embedder, guest, {});
  guest.destroy();
  for (const args of [[1001, elementInstanceId, embedder, guest, {}], ['one', 1, embedder, embedder, {}]]) {
    assert.throws(() => addGuest(...args), /Error processing argument/);
  }
  await evaluate(embedder, (id) => process.binding('ulvo_renderer_guest_view').attach(id), elementInstanceId);
  assert.equal(await evaluate(embedder, () => 1 + 1), 2);

  const owner = (await openEmbedder(t, `<webview id=w src="${server.url('/mine')}"></webview>`)).webContents;
  const other = (await openEmbedder(t)).webContents;
  const id = await evaluate(owner, () => document.getElementById('w').getId());
  assert.ok(id > 0);
  const url = server.url('/mine');
  await until(() => evaluate(owner, (url) => document.getElementById('w').getURL() === url, url));
  const answer = await evaluate(other, (id, url) => {
    const ipc = process.binding('ulvo_renderer_ipc');
    ipc.send('-guest-view', ['call', id, 'loadURL', [`${url}?taken`]]);
    ipc.send('-guest-view', ['destroy', id]);
    return ipc.sendSync('-guest-view-sync', ['get', id, 'getURL', []]);
  }, id, server.url('/theirs'));
  assert.equal(answer, 'null');
  assert.equal(await evaluate(owner, () => document.getElementById('w').getURL()), url);
  // Nor do requests that make no sense harm the main process.
  const odd = await evaluate(owner, (id) => {
    const ipc = process.binding('ulvo_renderer_ipc');
    ipc.send('-guest-view', ['call', id, 'loadURL', [{}]]);
    ipc.send('-guest-view', ['attach', id, 'element', null]);
    ipc.send('-guest-view', ['toString']);
    return [ipc.sendSync('-guest-view-sync', ['get', id, 'getURL', 5]), ipc.sendSync('-guest-view-sync', [])];
  }, id);
  assert.deepEqual(odd, ['null', 'null']);
  assert.equal(await evaluate(owner, () => document.getElementById('w').getURL()), url);
  assert.ok(!server.requests.some((request) => request.url.includes('taken')));
});

test("a guest's own preferences merge into those it was made with, dictionaries key by key", async (t) => {
  const embedder = (await openEmbedder(t)).webContents;
  const elementInstanceId = await evaluate(embedder, () => process.binding('ulvo_renderer_guest_view').createElement());
  const guest = create({ isGuest: true, nodeIntegration: false, kept: 'x', plain: 1, nested: { a: 1, inner: { b: 2 } }, flat: { c: 3 } });
  t.after(() => guest.isDestroyed() || guest.destroy());
  addGuest(2000, elementInstanceId, embedder, guest, { plain: { now: 'a dictionary' }, nested: { inner: { d: 4 }, e: 5 }, flat: 6 });
  assert.deepEqual(guest.getWebPreferences(), {
    nodeIntegration: false,
    kept: 'x',
    plain: { now: 'a dictionary' },
    nested: { a: 1, inner: { b: 2, d: 4 }, e: 5 },
    flat: 6,
  });
});

test('a guest takes the window of its embedder, when that has one', async (t) => {
  const window = await openEmbedder(t);
  const windowless = create({ nodeIntegration: false });
  t.after(() => windowless.destroy());
  for (const [embedder, owner] of [[window.webContents, window], [windowless, null], [5, null], [undefined, null]]) {
    const guest = create({ isGuest: true, nodeIntegration: false, embedder });
    t.after(() => guest.destroy());
    assert.equal(guest.getOwnerBrowserWindow(), owner);
    assert.equal('embedder' in guest.getWebPreferences(), false);
  }
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate, load, openPage } = require('./pages');
const { serve } = require('./peers');

let lastPartition = 0;
// Caches and storage are kept only by sessions on disk.
const openStoringPage = (t) => openPage(t, { partition: `persist:storage-${++lastPartition}` });

const clearStorageData = (session, ...options) => new Promise((resolve) => session.clearStorageData(...options, resolve));

// What the page at `url` has kept, after it has kept `value` there if that is given.
async function visit(page, url, value) {
  assert.equal(await load(page, url), 0);
  return evaluate(page, async (value) => {
    if (value) {
      localStorage.kept = value;
      document.cookie = `${value}=1; max-age=600`;
      await new Promise((resolve) => {
        const request = indexedDB.open(value);
        request.onupgradeneeded = () => request.result.createObjectStore('store');
        request.onsuccess = () => resolve(request.result.close());
      });
    }
    const databases = (await indexedDB.databases()).map((database) => database.name);
    return `${localStorage.kept ?? '-'} ${document.cookie || '-'} ${databases.join() || '-'}`;
  }, value);
}

test('clearStorageData clears the kinds and the origin it is given, and no others', async (t) => {
  const [server, sibling] = [await serve(t), await serve(t)];
  // Two origins of one host, which share their cookies, and one of another host.
  const [one, two, three] = [`http://localhost:${server.port}/`, `http://127.0.0.1:${server.port}/`, `${sibling.url}/`];
  const page = openStoringPage(t);
  assert.equal(await visit(page, one, 'a'), 'a a=1 a');
  assert.equal(await visit(page, two, 'b'), 'b b=1 b');
  assert.equal(await visit(page, three, 'c'), 'c a=1; c=1 c');

  await clearStorageData(page.session, { origin: one, storages: ['LocalStorage', 'unknown'], quotas: ['temporary'] });
  assert.equal(await visit(page, one), '- a=1; c=1 a');
  assert.equal(await visit(page, three), 'c a=1; c=1 c');
  assert.equal(await visit(page, two), 'b b=1 b');

  // An origin that names no host clears nothing, and neither does an empty list.
  await clearStorageData(page.session, { origin: 'localhost', storages: ['cookies'] });
  await clearStorageData(page.session, { storages: [] });
  assert.equal(await visit(page, two), 'b b=1 b');

  await clearStorageData(page.session, { origin: two, storages: ['cookies', 'indexdb'] });
  assert.equal(await visit(page, two), 'b - -');
  assert.equal(await visit(page, one), '- a=1; c=1 a');

  // A "storages" that is no list means every kind, as does no options object at all.
  await clearStorageData(page.session, { origin: three, storages: 'cookies' });
  assert.equal(await visit(page, three), '- - -');
  assert.equal(await visit(page, one), '- - a');
  await clearStorageData(page.session);
  assert.equal(await visit(page, one), '- - -');
  assert.equal(await visit(page, two), '- - -');

  assert.throws(() => page.session.clearStorageData({}), /Insufficient number of arguments/);
  assert.throws(() => page.session.clearStorageData({}, 'done'), /Error processing argument 1/);
});

test('clearCache makes the next load fetch again', async (t) => {
  const server = await serve(t, (request, response) => response.setHeader('Cache-Control', 'max-age=3600').end('kept'));
  const page = openStoringPage(t);
  const fetches = () => server.seen.filter((request) => request.url === '/cached').length;
  const read = () => evaluate(page, () => fetch('/cached').then((response) => response.text()));
  assert.equal(await load(page, server.url), 0);
  assert.deepEqual([await read(), await read(), fetches()], ['kept', 'kept', 1]);

  const result = await new Promise((resolve) => page.session.clearCache(resolve));
  assert.equal(result, 0);
  assert.deepEqual([await read(), fetches()], ['kept', 2]);
});

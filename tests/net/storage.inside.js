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
      document.cookie = `kept=${value}; max-age=600`;
      await new Promise((resolve) => {
        const request = indexedDB.open('kept');
        request.onupgradeneeded = () => request.result.createObjectStore('store');
        request.onsuccess = () => {
          request.result.close();
          resolve();
        };
      });
    }
    const databases = (await indexedDB.databases()).map((database) => database.name);
    return `${localStorage.kept ?? '-'} ${document.cookie || '-'} ${databases.join() || '-'}`;
  }, value);
}

test('clearStorageData clears the kinds and the origin it is given, and no others', async (t) => {
  const server = await serve(t);
  const [one, two] = [`http://localhost:${server.port}/`, `http://127.0.0.1:${server.port}/`];
  const page = openStoringPage(t);
  assert.equal(await visit(page, one, 'a'), 'a kept=a kept');
  assert.equal(await visit(page, two, 'b'), 'b kept=b kept');

  await clearStorageData(page.session, { origin: one, storages: ['LocalStorage', 'unknown'], quotas: ['temporary'] });
  assert.equal(await visit(page, one), '- kept=a kept');
  assert.equal(await visit(page, two), 'b kept=b kept');

  // An origin that names no host clears nothing, and neither does an empty list.
  await clearStorageData(page.session, { origin: 'localhost', storages: ['cookies'] });
  await clearStorageData(page.session, { storages: [] });
  assert.equal(await visit(page, two), 'b kept=b kept');

  await clearStorageData(page.session, { origin: two, storages: ['cookies', 'indexdb'] });
  assert.equal(await visit(page, two), 'b - -');
  assert.equal(await visit(page, one), '- kept=a kept');

  // A "storages" that is no list means every kind, as does no options object at all.
  await clearStorageData(page.session, { origin: one, storages: 'cookies' });
  assert.equal(await visit(page, one), '- - -');
  await clearStorageData(page.session);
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

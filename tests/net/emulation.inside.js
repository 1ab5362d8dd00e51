'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { evaluate, load, openPage } = require('./pages');
const { serve } = require('./peers');

const KB = 1000;

async function openSite(t, routes) {
  const server = await serve(t, (request, response) => {
    const route = routes[new URL(request.url, 'http://host').pathname];
    return route ? route(request, response) : response.end('<title>home</title>');
  });
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  return { server, page };
}

const sized = (bytes) => (request, response) => response.setHeader('Content-Type', 'text/plain').end('x'.repeat(bytes));

// Milliseconds that the page takes to fetch each of `paths` in parallel, and what it got.
async function time(page, ...paths) {
  const start = Date.now();
  const lengths = await evaluate(page, (urls) => Promise.all(urls.map((url) =>
    fetch(url, { cache: 'no-store' }).then((response) => response.text()).then((body) => body.length))), paths);
  return { elapsed: Date.now() - start, lengths };
}

test('the download throughput holds back parallel bodies together, and disabling lifts it', async (t) => {
  const { page } = await openSite(t, { '/body': sized(100 * KB) });
  page.session.enableNetworkEmulation({ downloadThroughput: 100 * KB, uploadThroughput: 1 });
  const slow = await time(page, '/body?1', '/body?2');
  assert.deepEqual(slow.lengths, [100 * KB, 100 * KB]);
  assert.ok(slow.elapsed >= 1900, `${slow.elapsed} ms`);

  page.session.disableNetworkEmulation();
  const fast = await time(page, '/body?3', '/body?4');
  assert.deepEqual(fast.lengths, [100 * KB, 100 * KB]);
  assert.ok(fast.elapsed < slow.elapsed, `${fast.elapsed} ms`);
});

test('latency alone delays each response, and leaves its throughput unlimited', async (t) => {
  const { server, page } = await openSite(t, { '/large': sized(4000 * KB) });
  // Neither a missing throughput nor one that is no number slows the bytes.
  for (const options of [{ latency: 600 }, { latency: 600, downloadThroughput: NaN }, { latency: 600, downloadThroughput: -1 }]) {
    page.session.enableNetworkEmulation(options);
    const start = Date.now();
    assert.equal(await load(page, `${server.url}/?${start}`), 0);
    assert.ok(Date.now() - start >= 600, JSON.stringify(options));
    assert.deepEqual((await time(page, '/large')).lengths, [4000 * KB]);
  }
  // A latency that is no number counts as none.
  page.session.enableNetworkEmulation({ latency: Infinity });
  assert.equal(await load(page, `${server.url}/?infinite`), 0);
});

test('going offline ends a running load with -106, and no request leaves until it is disabled', async (t) => {
  const { server, page } = await openSite(t, {
    '/stalled': (request, response) => response.write(`<title>part</title>${' '.repeat(2000)}`),
  });
  const failed = load(page, `${server.url}/stalled`);
  await until(() => server.seen.some((request) => request.url === '/stalled'));
  page.session.enableNetworkEmulation({ offline: true });
  assert.equal(await failed, -106);

  const seen = server.seen.length;
  assert.equal(await load(page, `${server.url}/?offline`), -106);
  assert.equal(server.seen.length, seen);

  // Only the boolean true is offline.
  page.session.enableNetworkEmulation({ offline: 'true' });
  assert.equal(await load(page, `${server.url}/?online`), 0);
  page.session.enableNetworkEmulation({ offline: true });
  page.session.disableNetworkEmulation();
  assert.equal(await load(page, `${server.url}/?again`), 0);
});

test('emulation belongs to its session', async (t) => {
  const { server, page } = await openSite(t, {});
  const other = openPage(t);
  page.session.enableNetworkEmulation({ offline: true });
  assert.equal(await load(other, server.url), 0);
  assert.equal(await load(page, server.url), -106);
});

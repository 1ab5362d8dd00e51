'use strict';

const assert = require('node:assert/strict');
const { execFile } = require('node:child_process');
const { once } = require('node:events');
const net = require('node:net');
const { test } = require('node:test');

const { create } = process.binding('ulvo_browser_web_contents');

// Each case is the only thing pending, so nothing else could wake libuv on its behalf.
const WORK = {
  timer: (done) => setTimeout(done, 5),
  immediate: (done) => setImmediate(done),
  'child process': (done) => execFile('true', done),
  socket(done) {
    const server = net.createServer((socket) => socket.end()).listen(0, '127.0.0.1', () => {
      net.connect(server.address().port, '127.0.0.1').on('end', () => server.close(done)).resume();
    });
  },
};

for (const [name, start] of Object.entries(WORK)) {
  test(`work started from a native event completes with no further input: ${name}`, async (t) => {
    const page = create({});
    t.after(() => page.destroy());
    page.loadURL('about:blank');
    await new Promise((resolve) => page.once('did-stop-loading', () => start(resolve)));
  });
}

test('ticks and microtasks run when a native event returns', async (t) => {
  const page = create({});
  t.after(() => page.destroy());
  const order = [];
  page.on('did-finish-load', () => {
    queueMicrotask(() => order.push('microtask'));
    process.nextTick(() => order.push('tick'));
  });
  page.on('did-stop-loading', () => order.push('next event'));
  page.loadURL('about:blank');
  await once(page, 'did-stop-loading');
  assert.deepEqual(order, ['tick', 'microtask', 'next event']);
});

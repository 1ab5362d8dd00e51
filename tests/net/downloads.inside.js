'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { enterName, press, pressUntilClosed } = require('../support/dialogs');
const { until } = require('../support/sandbox');
const { openPage } = require('./pages');
const { serve } = require('./peers');

const sha1 = (data) => crypto.createHash('sha1').update(data).digest('hex');
const newFolder = () => fs.mkdtempSync(path.resolve('downloads-'));

// A server of attachments. `send(request, response)` writes the body, which is `data` by default.
async function serveFile(t, { data = Buffer.from('contents'), name = 'report.txt', type = 'application/octet-stream',
  send = (request, response) => response.end(data) } = {}) {
  const server = await serve(t, (request, response) => {
    response.setHeader('Content-Type', type);
    response.setHeader('Content-Disposition', `attachment; filename="${name}"`);
    response.setHeader('Content-Length', data.length);
    send(request, response);
  });
  return Object.assign(server, { fileURL: `${server.url}/files/${name}` });
}

// Loads `url` into `page`, and answers the item that "will-download" gives, which `listener` hears first.
async function download(page, url, listener = () => {}) {
  const { session } = page;
  const announced = once(session, 'will-download');
  session.once('will-download', listener);
  page.loadURL(url);
  const [, item, source] = await announced;
  return { item, source };
}

const done = (item) => once(item, 'done').then(([, state]) => state);

test('a download pauses, resumes and ends byte-exact where "setSavePath" says, without a dialog', async (t) => {
  const data = crypto.randomBytes(48e6);
  const body = { sent: 0, response: null };
  const server = await serveFile(t, {
    data,
    // A megabyte at a time, each once the one before has gone.
    send: (request, response) => {
      body.response = response;
      const next = () => {
        while (body.sent < data.length) {
          const piece = data.subarray(body.sent, (body.sent += 1 << 20));
          if (!response.write(piece)) return void response.once('drain', next);
        }
        response.end();
      };
      next();
    },
  });
  const page = openPage(t);
  const folder = newFolder();
  const target = path.join(folder, 'kept.bin');
  const { item, source } = await download(page, server.fileURL, (event, item) => item.setSavePath(target));
  assert.equal(source, page);
  assert.deepEqual(
    [item.getURL(), item.getMimeType(), item.getFilename(), item.getTotalBytes(), item.getContentDisposition()],
    [server.fileURL, 'application/octet-stream', 'report.txt', data.length, 'attachment; filename="report.txt"']);

  await once(item, 'updated');
  item.pause();
  // The bytes stop, and the hold reaches the server, which can send no more.
  let received = -1;
  await until(() => received === (received = item.getReceivedBytes()) && body.response?.writableNeedDrain);
  assert.ok(body.sent < data.length && received < data.length);
  const ended = done(item);
  item.resume();
  assert.equal(await ended, 'completed');
  assert.equal(item.getReceivedBytes(), data.length);
  assert.deepEqual(fs.readdirSync(folder), ['kept.bin']);
  assert.equal(sha1(fs.readFileSync(target)), sha1(data));
});

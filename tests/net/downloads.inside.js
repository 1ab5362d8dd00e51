'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { app, clipboard, protocol } = require('vantorin');

const { archive } = require('../support/archive');
const { press, pressUntilClosed } = require('../support/dialogs');
const { Sandbox, until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');
const { evaluate, load, openPage } = require('./pages');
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

const done = (item) => once(item, 'done').then(([, state]) => state);

// Loads `url`, if any, into `page`. Answers what "will-download" gives, which `listener` hears, and the final state.
function download(page, url, listener = () => {}) {
  const announced = new Promise((resolve) => {
    page.session.once('will-download', (event, item, source) => {
      const ended = done(item);
      listener(event, item);
      resolve({ item, source, ended });
    });
  });
  if (url) page.loadURL(url);
  return announced;
}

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
  const { item, source, ended } = await download(page, server.fileURL, (event, item) => item.setSavePath(target));
  assert.equal(source, page);
  assert.deepEqual(
    [item.getURL(), item.getMimeType(), item.getFilename(), item.getTotalBytes(), item.getContentDisposition(),
      item.hasUserGesture()],
    [server.fileURL, 'application/octet-stream', 'report.txt', data.length, 'attachment; filename="report.txt"',
      false]);

  await once(item, 'updated');
  item.pause();
  // The bytes stop, and the hold reaches the server, which can send no more.
  let received = -1;
  await until(() => received === (received = item.getReceivedBytes()) && body.response?.writableNeedDrain);
  assert.ok(body.sent < data.length && received < data.length);
  item.resume();
  assert.equal(await ended, 'completed');
  assert.equal(item.getReceivedBytes(), data.length);
  assert.deepEqual(fs.readdirSync(folder), ['kept.bin']);
  assert.equal(sha1(fs.readFileSync(target)), sha1(data));
});

test('cancelling, "preventDefault", a broken transfer and an unwritable path leave no file, and an older one intact',
  async (t) => {
    const data = crypto.randomBytes(8e6);
    // The server sends half, and then breaks off or waits.
    const server = await serveFile(t, {
      data,
      send: (request, response) => {
        response.write(data.subarray(0, data.length / 2));
        if (request.url.endsWith('broken.bin')) response.once('drain', () => request.socket.destroy());
      },
    });
    const cases = [
      ['prevented.bin', (event) => event.preventDefault(), 'cancelled'],
      ['cancelled.bin', (event, item) => item.once('updated', () => item.cancel()), 'cancelled'],
      ['broken.bin', () => {}, 'interrupted'],
      // The second path counts, and a file is no folder.
      ['unwritable.bin', (event, item, target) => item.setSavePath(path.join(target, 'inside')), 'interrupted'],
    ];
    const page = openPage(t);
    for (const [name, listener, state] of cases) {
      const folder = newFolder();
      const target = path.join(folder, name);
      fs.writeFileSync(target, 'older');
      const { ended } = await download(page, `${server.url}/${name}`, (event, item) => {
        item.setSavePath(target);
        listener(event, item, target);
      });
      assert.equal(await ended, state, name);
      assert.deepEqual(fs.readdirSync(folder), [name], name);
      assert.equal(fs.readFileSync(target, 'utf8'), 'older', name);
    }
  });

test('cancelling a download whose bytes a protocol job forwards stops the fetch and leaves no file', async (t) => {
  const data = crypto.randomBytes(8e6);
  // The server sends half, and then waits until the fetch goes away.
  const server = await serveFile(t, { data, send: (request, response) => response.write(data.subarray(0, data.length / 2)) });
  const scheme = 'test-forwarded-download';
  const forward = ({ url }, callback) => callback({ url: `${server.url}${new URL(url).pathname}`, session: null });
  await new Promise((resolve) => protocol.registerHttpProtocol(scheme, forward, resolve));
  t.after(() => protocol.unregisterProtocol(scheme));
  await new Promise((resolve) => protocol.interceptHttpProtocol('http', forward, resolve));
  t.after(() => protocol.uninterceptProtocol('http'));

  // Only the default session has the protocol object's schemes.
  const page = openPage(t, { partition: '' });
  for (const url of [`${scheme}://host/scheme.bin`, `${server.url}/intercepted.bin`]) {
    const folder = newFolder();
    const name = path.basename(url);
    const target = path.join(folder, name);
    fs.writeFileSync(target, 'older');
    const announced = download(page, null, (event, item) => item.setSavePath(target));
    page.downloadURL(url);
    const { item, ended } = await announced;
    await once(item, 'updated');
    // Something is written beside the older file.
    assert.ok(item.getReceivedBytes() > 0 && fs.readdirSync(folder).length > 1, url);
    // A reset, too, closes it.
    const closed = new Promise((resolve) => server.seen.at(-1).socket.once('close', resolve));
    item.cancel();
    assert.equal(await ended, 'cancelled', url);
    assert.deepEqual([fs.readdirSync(folder), fs.readFileSync(target, 'utf8')], [[name], 'older'], url);
    await closed;
  }
});

test('a dialog proposes the server\'s name in the download folder, and keeps the folder picked', async (t) => {
  const server = await serveFile(t);
  const page = openPage(t);
  const title = server.fileURL;
  const accept = async (folder) => {
    const pressed = pressUntilClosed(title, 'Return');
    const { ended } = await download(page, server.fileURL);
    await pressed;
    assert.equal(await ended, 'completed');
    assert.equal(fs.readFileSync(path.join(folder, 'report.txt'), 'utf8'), 'contents');
  };
  await accept(path.join(app.getPath('userData'), 'Downloads'));

  const [first, second] = [newFolder(), newFolder()];
  page.session.setDownloadPath(first);
  await accept(first);
  clipboard.writeText(path.join(second, 'other.txt'));
  const pressed = press(title, 'ctrl+a', 'ctrl+v', 'Return');
  const { ended } = await download(page, server.fileURL);
  await pressed;
  assert.equal(await ended, 'completed');
  await accept(second);
  assert.deepEqual(fs.readdirSync(second).sort(), ['other.txt', 'report.txt']);

  const cancelled = pressUntilClosed(title, 'Escape');
  const { ended: refused } = await download(page, server.fileURL);
  await cancelled;
  assert.equal(await refused, 'cancelled');
  assert.deepEqual(fs.readdirSync(second).sort(), ['other.txt', 'report.txt']);
});

test('a download of "text/html", as a page saves itself, raises no "will-download"', async (t) => {
  const server = await serveFile(t, { name: 'page.html', type: 'text/html' });
  const page = openPage(t);
  let heard = false;
  page.session.once('will-download', () => (heard = true));
  // The dialog is the sign of the download.
  const pressed = pressUntilClosed(server.fileURL, 'Escape');
  page.loadURL(server.fileURL);
  await pressed;
  assert.equal(heard, false);
});

test('what WebKit cannot show is saved as well, and a server\'s name is reduced to a plain one', async (t) => {
  const server = await serve(t, (request, response) => {
    response.setHeader('Content-Type', 'application/x-unknown');
    if (request.url === '/named') response.setHeader('Content-Disposition', 'attachment; filename="../../escape.txt"');
    response.end('data');
  });
  const page = openPage(t);
  const folder = newFolder();
  for (const [url, name] of [['/files/plain.bin', 'plain.bin'], ['/named', 'escape.txt']]) {
    const { ended } = await download(page, server.url + url, (event, item) => {
      assert.throws(() => item.setSavePath(1), /Error processing argument 0/);
      assert.equal(item.getFilename(), name);
      item.setSavePath(path.join(folder, item.getFilename()));
    });
    assert.equal(await ended, 'completed');
    assert.equal(fs.readFileSync(path.join(folder, name), 'utf8'), 'data');
  }
  assert.throws(() => page.session.setDownloadPath(42), /Error processing argument 0/);
});

test('what a scheme serves and WebKit cannot show is saved as well, when a page goes there', async (t) => {
  const scheme = 'test-unshown-download';
  const serveData = (request, callback) => callback({ mimeType: 'application/x-unknown', data: Buffer.from('data') });
  await new Promise((resolve) => protocol.registerBufferProtocol(scheme, serveData, resolve));
  t.after(() => protocol.unregisterProtocol(scheme));
  const page = openPage(t, { partition: '' });
  const folder = newFolder();
  const url = `${scheme}://host/files/plain.bin`;
  const { item, ended } = await download(page, url, (event, item) => item.setSavePath(path.join(folder, item.getFilename())));
  assert.deepEqual([await ended, item.getURL(), item.getMimeType()], ['completed', url, 'application/x-unknown']);
  assert.equal(fs.readFileSync(path.join(folder, 'plain.bin'), 'utf8'), 'data');
});

test('a file in an archive, which only the job factory can read, downloads, pauses and resumes as well', async (t) => {
  const data = crypto.randomBytes(6e6);
  const sandbox = new Sandbox(t);
  sandbox.write(archive('app.zarn', { 'index.html': '<a href="data.bin" download>get</a>', 'data.bin': data }));
  const page = openPage(t);
  assert.equal(await load(page, `file://${sandbox.path('app.zarn/index.html')}`), 0);
  const folder = newFolder();
  // Paused as soon as it is announced: read from a local file, the whole of it could come before any later pause.
  const announced = download(page, null, (event, item) => {
    item.setSavePath(path.join(folder, item.getFilename()));
    item.pause();
  });
  await evaluate(page, () => document.querySelector('a').click());
  const { item, ended } = await announced;
  assert.deepEqual([item.getURL(), item.getTotalBytes()], [`file://${sandbox.path('app.zarn/data.bin')}`, data.length]);

  let received = -1;
  await until(() => received === (received = item.getReceivedBytes()));
  assert.ok(received < data.length);
  item.resume();
  assert.equal(await ended, 'completed');
  assert.deepEqual(fs.readdirSync(folder), ['data.bin']);
  assert.equal(sha1(fs.readFileSync(path.join(folder, 'data.bin'))), sha1(data));
});

test('a download outlives the window that started it, whose dialog then has no parent', async (t) => {
  const server = await serveFile(t);
  const window = await openWindow(t, { webPreferences: { partition: 'downloads-of-a-window' } });
  const folder = newFolder();
  window.webContents.session.setDownloadPath(folder);
  const pressed = pressUntilClosed(server.fileURL, 'Return');
  const { ended } = await download(window.webContents, server.fileURL, () => window.destroy());
  await pressed;
  assert.ok(window.isDestroyed());
  assert.equal(await ended, 'completed');
  assert.equal(fs.readFileSync(path.join(folder, 'report.txt'), 'utf8'), 'contents');
});

test('once its session has ended, an item answers empty values and its methods do nothing', async (t) => {
  const server = await serveFile(t);
  const page = openPage(t);
  const { session } = page;
  const { item, ended } = await download(page, server.fileURL, (event, item) => {
    item.setSavePath(path.join(newFolder(), 'report.txt'));
  });
  assert.equal(await ended, 'completed');
  assert.equal(item.getReceivedBytes(), 8);
  page.destroy();
  session.destroy();
  await until(() => item.getURL() === '');
  for (const method of ['pause', 'resume', 'cancel']) item[method]();
  item.setSavePath('elsewhere');
  assert.deepEqual([item.getReceivedBytes(), item.getTotalBytes(), item.getMimeType(), item.getFilename()], [0, 0, '', '']);
  assert.equal(item.isDestroyed(), false);
});

test('a page\'s own blob downloads under the name that its link gives', async (t) => {
  const server = await serve(t);
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  const folder = newFolder();
  const announced = download(page, null, (event, item) => item.setSavePath(path.join(folder, item.getFilename())));
  await evaluate(page, () => {
    const link = Object.assign(document.createElement('a'), { download: 'made.txt' });
    link.href = URL.createObjectURL(new Blob(['made here'], { type: 'text/plain' }));
    link.click();
  });
  const { ended } = await announced;
  assert.equal(await ended, 'completed');
  assert.equal(fs.readFileSync(path.join(folder, 'made.txt'), 'utf8'), 'made here');
});

test('downloadURL saves a URL for its page without loading it, from a server and from an archive', async (t) => {
  const server = await serveFile(t, { data: Buffer.from('by downloadURL'), name: 'asked.txt' });
  const sandbox = new Sandbox(t);
  sandbox.write(archive('app.zarn', { 'packed.txt': 'packed' }));
  const page = openPage(t);
  const folder = newFolder();
  for (const [url, name, contents] of [
    [server.fileURL, 'asked.txt', 'by downloadURL'],
    [`file://${sandbox.path('app.zarn/packed.txt')}`, 'packed.txt', 'packed'],
  ]) {
    const announced = download(page, null, (event, item) => item.setSavePath(path.join(folder, item.getFilename())));
    page.downloadURL(url);
    const { source, ended } = await announced;
    assert.deepEqual([source, await ended, page.getURL()], [page, 'completed', '']);
    assert.equal(fs.readFileSync(path.join(folder, name), 'utf8'), contents);
  }
  assert.throws(() => page.downloadURL(), /Insufficient number of arguments/);
});

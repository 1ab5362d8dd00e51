// What the tools' page asks of the application: files saved where the user says, and resources fetched for it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { once } = require('node:events');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { serve } = require('../page/site');
const { enterName, pressUntilClosed } = require('../support/dialogs');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

async function openTools(t) {
  const window = await openWindow(t, { html: '<p>page</p>', webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  page.openDevTools();
  await once(page, 'devtools-opened');
  const tools = page.devToolsWebContents;
  await until(() => evaluate(tools, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));
  return tools;
}

// Answers the detail of the next event through which the embedder answers a file request.
const answered = (tools) =>
  evaluate(tools, () => new Promise((resolve) => addEventListener('vantorin-devtools', (event) => resolve(event.detail), { once: true })));

test('"save" writes the file chosen in the dialog, and "append" adds to it', async (t) => {
  const tools = await openTools(t);
  const url = 'http://127.0.0.1/saved.txt';
  const file = path.resolve('saved.txt');

  const saved = answered(tools);
  evaluate(tools, (url) => InspectorFrontendHost.save([{ url, content: 'first ä\n' }], true), url);
  await enterName(url, file);
  await pressUntilClosed(url, 'Return');
  assert.deepEqual(await saved, { saved: url });
  assert.equal(fs.readFileSync(file, 'utf8'), 'first ä\n');

  const appended = answered(tools);
  evaluate(tools, (url) => DevToolsAPI.sendEmbedderMessage('append', url, 'second €\n'), url);
  assert.deepEqual(await appended, { appended: url });
  assert.equal(fs.readFileSync(file, 'utf8'), 'first ä\nsecond €\n');

  // Without "save as", the URL goes to the same file again, with no dialog.
  const again = answered(tools);
  evaluate(tools, (url) => InspectorFrontendHost.save([{ url, content: 'third' }], false), url);
  assert.deepEqual(await again, { saved: url });
  assert.equal(fs.readFileSync(file, 'utf8'), 'third');

  const canceled = answered(tools);
  const other = 'http://127.0.0.1/other.txt';
  evaluate(tools, (url) => InspectorFrontendHost.save([{ url, content: 'never' }], true), other);
  await pressUntilClosed(other, 'Escape');
  assert.deepEqual(await canceled, { canceled: other });
});

test('"loadNetworkResource" streams text intact, answers the status and headers, and 404 when nothing answers', async (t) => {
  // Eleven bytes, so that reads of any power of two end inside characters.
  const PIECE = 'äö€😀';
  const text = PIECE.repeat(40000);
  const site = await serve(t, {
    '/text': (request, response) => {
      response.setHeader('X.Dotted.Name', 'nested');
      response.setHeader('X-Plain', 'plain');
      response.setHeader('X-Echo', request.headers['x-asked'] ?? 'none');
      response.setHeader('Content-Type', 'text/plain; charset=utf-8');
      // In pieces that end inside characters.
      const bytes = Buffer.from(text);
      for (let start = 0; start < bytes.length; start += 4093) response.write(bytes.subarray(start, start + 4093));
      response.end();
    },
    '/missing': (request, response) => response.writeHead(410).end(),
  });
  const tools = await openTools(t);
  // The text is too long to travel back whole; the page compares it.
  const load = (url, stream) =>
    evaluate(tools, async (url, stream, piece) => {
      const result = await DevToolsAPI.sendEmbedderMessage('loadNetworkResource', url, 'X-Asked: yes\r\nBad Name: x', stream);
      const text = DevToolsAPI.takeStream(stream);
      return { result, length: text.length, intact: text === piece.repeat(40000) };
    }, url, stream, PIECE);

  const { result, length, intact } = await load(site.url('/text'), 7);
  assert.equal(result.statusCode, 200);
  // A name is a dotted path into the headers.
  assert.deepEqual([result.headers.X, result.headers['X-Plain']], [{ Dotted: { Name: 'nested' } }, 'plain']);
  assert.equal(result.headers['X-Echo'], 'yes');
  assert.deepEqual([length, intact], [text.length, true]);

  assert.equal((await load(site.url('/missing'), 8)).result.statusCode, 410);
  site.close();
  const nothing = { length: 0, intact: false };
  assert.deepEqual(await load(site.url('/text'), 9), { result: { statusCode: 404, headers: {} }, ...nothing });
  assert.deepEqual(await load('not a url', 10), { result: { statusCode: 404 }, ...nothing });
});

test('the front end is served by its host "devtools", under either scheme', async (t) => {
  const { load, openPage } = require('../net/pages');
  const page = openPage(t);
  for (const [url, outcome] of [
    ['chrome-devtools://devtools/bundled/inspector.html?x=1', 0],
    ['chrome://devtools/bundled/inspector.html', 0],
    ['chrome://devtools/remote/x', -6],
    ['chrome://elsewhere/bundled/inspector.html', -6],
  ]) {
    assert.equal(await load(page, url), outcome, url);
    if (outcome === 0) assert.equal(await evaluate(page, () => document.contentType), 'text/html', url);
  }
});

test('the front end copies through the clipboard', async (t) => {
  const { clipboard } = require('vantorin');
  const tools = await openTools(t);
  clipboard.writeText('before');
  await evaluate(tools, () => InspectorFrontendHost.copyText('copied ä'));
  await until(() => clipboard.readText() === 'copied ä');
});

test('workspace folders are announced to open tools once each, and an empty path throws', async (t) => {
  const window = await openWindow(t, { html: '<p>page</p>', webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  // With no tools open, there is no one to tell.
  page.addWorkSpace(path.resolve('.'));
  page.openDevTools();
  await once(page, 'devtools-opened');
  const tools = page.devToolsWebContents;
  await until(() => evaluate(tools, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));
  await evaluate(tools, () => {
    window.heard = [];
    addEventListener('vantorin-devtools', (event) => heard.push(event.detail));
  });
  const heard = async (count) => {
    await until(() => evaluate(tools, (count) => heard.length >= count, count));
    return evaluate(tools, () => heard);
  };

  const folder = path.resolve('workspace');
  fs.mkdirSync(folder);
  page.addWorkSpace(folder);
  const [{ added }] = await heard(1);
  assert.equal(added.fileSystemPath, folder);
  assert.ok(added.fileSystemName && added.rootURL.endsWith('/workspace'), JSON.stringify(added));
  // A second add of the same folder is not answered, and a folder never added is still removed.
  page.addWorkSpace(folder);
  page.removeWorkSpace(folder);
  page.removeWorkSpace('/never/added');
  assert.deepEqual((await heard(3)).slice(1), [{ removed: folder }, { removed: '/never/added' }]);
  page.addWorkSpace(folder);
  assert.equal((await heard(4))[3].added.fileSystemPath, folder);

  for (const method of ['addWorkSpace', 'removeWorkSpace']) {
    for (const value of [null, '']) assert.throws(() => page[method](value), /^Error: path cannot be empty$/);
    assert.throws(() => page[method](undefined), /^TypeError: Error processing argument 0\.$/);
  }
});

'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { once } = require('node:events');
const http = require('node:http');
const { test } = require('node:test');

const { serve } = require('../page/site');
const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');
const { connectWebSocket } = require('../support/websocket');

// Opens a window for each page that PAGES names, and says when they have loaded.
function openPages() {
  const { once } = require('node:events');
  const { app, BrowserWindow } = require('vantorin');
  app.on('ready', async () => {
    for (const url of JSON.parse(process.env.PAGES)) {
      const window = new BrowserWindow({ width: 400, height: 300, webPreferences: { nodeIntegration: false } });
      window.loadURL(url);
      await once(window.webContents, 'did-finish-load');
    }
    console.log('loaded');
  });
}

// Also with headers that fetch would not send as given.
async function get(url, headers = {}) {
  const [response] = await once(http.get(url, { headers }), 'response');
  let text = '';
  for await (const chunk of response) text += chunk;
  return { status: response.statusCode, body: response.statusCode === 200 ? JSON.parse(text) : null };
}

// Speaks the protocol: each call sends a command and answers its response.
function protocol(socket) {
  let lastId = 0;
  return async (method, params) => {
    const id = ++lastId;
    socket.send(JSON.stringify({ id, method, ...(params && { params }) }));
    return JSON.parse(await socket.next((text) => JSON.parse(text).id === id));
  };
}

test('a remote client evaluates in a page and takes only that page offline, on loopback only', async (t) => {
  const site = await serve(t, { '/ping': 'pong' });
  const desktop = await Desktop.open(t, { windowManager: false });
  const pages = [site.url('/first'), site.url('/second')];
  const app = desktop.launch({ 'index.js': openPages }, { args: ['--remote-debugging-port=0'], env: { PAGES: JSON.stringify(pages) } });
  t.after(() => app.kill());
  const [, port] = await app.printed(/^loaded$/m).then(() => /ws:\/\/127\.0\.0\.1:(\d+)\/devtools\/page\//.exec(app.stderr));
  const base = `http://127.0.0.1:${port}`;

  const { body: targets } = await get(`${base}/json`);
  const target = (url) => targets.find((each) => each.type === 'page' && each.url === url);
  assert.ok(target(pages[0]) && target(pages[1]), JSON.stringify(targets));

  // The page at the root, and the front end's files by path.
  const fetched = async (path) => {
    const response = await fetch(`${base}${path}`);
    return [response.status, response.headers.get('content-type'), await response.text()];
  };
  for (const [path, status, type, body] of [
    ['/', 200, 'text/html; charset=UTF-8', /<ul id="targets">.*fetch\('\/json'\)/s],
    ['/devtools/inspector.html', 200, 'text/html', /<html/i],
    ['/devtools/Images/Gear.svg?x=1', 200, 'image/svg+xml', /<svg/],
    ['/devtools/no-such-file.js', 404, null, /^$/],
    ['/elsewhere', 404, null, /^$/],
  ]) {
    const [actualStatus, actualType, actualBody] = await fetched(path);
    assert.deepEqual([actualStatus, actualType], [status, type], path);
    assert.match(actualBody, body, path);
  }

  // Pages elsewhere, or names that resolve here, are turned away.
  assert.equal((await get(`${base}/json`, { Origin: 'http://example.com' })).status, 403);
  assert.equal((await get(`${base}/json`, { Host: `rebound.example:${port}` })).status, 403);
  await assert.rejects(connectWebSocket(target(pages[0]).webSocketDebuggerUrl, { Origin: 'http://example.com' }), { status: 403 });

  const [first, second] = await Promise.all(pages.map((url) => connectWebSocket(target(url).webSocketDebuggerUrl)));
  t.after(() => [first, second].forEach((socket) => socket.close()));
  const [inFirst, inSecond] = [protocol(first), protocol(second)];
  const evaluated = await inFirst('Runtime.evaluate', { expression: 'location.href', returnByValue: true });
  assert.equal(evaluated.result.result.value, pages[0]);

  const missing = await inFirst('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: 0 });
  assert.deepEqual(missing.error, { code: -32602, message: "Missing or Invalid 'uploadThroughput' parameter" });
  assert.match((await inFirst('Network.emulateNetworkConditions')).error.message, /'offline'/);
  assert.deepEqual((await inFirst('Network.canEmulateNetworkConditions')).result, { result: true });
  const offline = { offline: true, latency: 0, downloadThroughput: 0, uploadThroughput: 0 };
  assert.deepEqual((await inFirst('Network.emulateNetworkConditions', offline)).result, {});

  const ping = async (call) => {
    const { result } = await call('Runtime.evaluate', { expression: `fetch('/ping').then((r) => r.text(), (e) => 'failed')` });
    const settled = await call('Runtime.awaitPromise', { promiseObjectId: result.result.objectId, returnByValue: true });
    return settled.result.result.value;
  };
  assert.equal(await ping(inFirst), 'failed');
  assert.equal(await ping(inSecond), 'pong');

  // Once the client goes, so does its emulation.
  first.close();
  const again = protocol(await until(() => connectWebSocket(target(pages[0]).webSocketDebuggerUrl)));
  assert.equal(await ping(again), 'pong');
});

test('without the switch, no server answers', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({ 'index.js': openPages }, { env: { PAGES: '[]' } });
  t.after(() => app.kill());
  await app.printed(/^loaded$/m);
  assert.doesNotMatch(app.stderr, /Remote debugging/);
  const listening = execFileSync('ss', ['-Hltnp']).toString().split('\n').filter((line) => line.includes(`pid=${app.process.pid},`));
  for (const line of listening) {
    const port = /:(\d+)\s/.exec(line)[1];
    const answer = await fetch(`http://127.0.0.1:${port}/json`).then((response) => response.status, () => 'none');
    assert.equal(answer, 'none', line);
  }
});

// Switches of the network stack that only the command line can give.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { makeCertificate, serve } = require('./peers');

// Loads each URL of SCRIPT's list in a session of its own, prints what it got, and quits.
function loadEach() {
  const { app, BrowserWindow } = require('vantorin');
  app.on('ready', async () => {
    for (const [index, url] of JSON.parse(process.env.URLS).entries()) {
      const window = new BrowserWindow({ show: false, webPreferences: { partition: `p${index}` } });
      const loaded = new Promise((resolve) => {
        window.webContents.once('did-finish-load', () => resolve(window.getTitle()));
        window.webContents.once('did-fail-load', (event, code) => resolve(code));
      });
      window.loadURL(url);
      console.log(`${url} ${await loaded}`);
    }
    app.quit();
  });
}

test('host rules lead names to a loopback server, and one net log records every session', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const server = await serve(t, (request, response) => response.end(`<title>${request.headers.host}</title>`));
  const log = desktop.path('net log.json');
  const urls = ['http://site.test/a', 'http://other.test:81/b', 'http://unmapped.invalid/'];
  const app = await desktop.launch({ 'index.js': loadEach }, {
    args: [`--log-net-log=${log}`, `--host-resolver-rules=MAP *.test 127.0.0.1:${server.port}, EXCLUDE other.test`],
    env: { URLS: JSON.stringify(urls) },
  }).ended();

  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(app.lines, [`${urls[0]} site.test`, `${urls[1]} -105`, `${urls[2]} -105`]);
  assert.deepEqual(server.seen.map(({ url }) => url), ['/a']);

  const { constants, events } = JSON.parse(fs.readFileSync(log, 'utf8'));
  assert.match(constants.clientInfo.command_line, /--log-net-log=/);
  assert.equal(constants.netError.ERR_NAME_NOT_RESOLVED, -105);
  const failures = events.filter(({ type }) => type === 'URL_REQUEST_FAILED').map(({ params }) => params.net_error);
  assert.deepEqual(failures, [-105, -105]);
  assert.ok(events.some(({ type, params }) => type === 'URL_REQUEST_RESPONSE' && params.status === 200));
});

// Asks for the position once, from a page of the location service's own server, prints it, and quits.
function locateOnce() {
  const { app, BrowserWindow } = require('vantorin');
  app.on('ready', async () => {
    const window = new BrowserWindow({ webPreferences: { nodeIntegration: false } });
    window.webContents.once('did-finish-load', () => window.webContents.executeJavaScript(`
      navigator.geolocation.getCurrentPosition(({ coords }) => (document.title = coords.latitude),
        ({ code }) => (document.title = -code))`));
    window.on('page-title-updated', (event, title) => {
      if (title === 'service') return;
      console.log(title);
      app.quit();
    });
    window.loadURL(process.env.VANTORIN_LOCATION_SERVICE);
  });
}

test('the net log shows no key of the location service', async (t) => {
  const desktop = await Desktop.open(t);
  const root = makeCertificate(desktop, 'Test Root');
  const server = await serve(t, (request, response) => response.end(request.method === 'POST'
    ? JSON.stringify({ location: { lat: 12.5, lng: 1 }, accuracy: 5 }) : '<title>service</title>'),
  makeCertificate(desktop, 'location', { issuer: root }));
  const log = desktop.path('net log.json');
  const app = await desktop.launch({ 'index.js': locateOnce }, {
    args: [`--log-net-log=${log}`],
    env: { SSL_CERT_FILE: root.file, GOOGLE_API_KEY: 'secret-key-42', VANTORIN_LOCATION_SERVICE: `${server.url}/` },
  }).ended();

  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(app.lines, ['12.5']);
  assert.ok(server.seen.some(({ url }) => url.includes('key=secret-key-42')));
  const text = fs.readFileSync(log, 'utf8');
  assert.doesNotMatch(text, /secret-key-42/);
  const urls = JSON.parse(text).events.map(({ params }) => params?.url).filter(Boolean);
  assert.ok(urls.includes(`${server.url}/geolocation/v1/geolocate`), urls.join('\n'));
});

test('a net log that cannot be written is reported, and the network works on without it', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const server = await serve(t, (request, response) => response.end('<title>loaded</title>'));
  const log = desktop.path('no such folder', 'net log.json');
  const urls = [`${server.url}/a`, `${server.url}/b`];
  const app = await desktop.launch({ 'index.js': loadEach }, {
    args: [`--log-net-log=${log}`, '--enable-logging'],
    env: { URLS: JSON.stringify(urls) },
  }).ended();

  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(app.lines, urls.map((url) => `${url} loaded`));
  assert.match(app.stderr, new RegExp(`Could not open file: ${log.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')}for net logging`));
  assert.equal(fs.existsSync(log), false);
});

test('"host-rules" leads names to a loopback server as well, keeping the name in the request', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const server = await serve(t, (request, response) => response.end(`<title>${request.headers.host}</title>`));
  const urls = ['http://site.test/a', 'http://other.test:81/b'];
  const app = await desktop.launch({ 'index.js': loadEach }, {
    args: [`--host-rules=MAP *.test 127.0.0.1:${server.port}, EXCLUDE other.test`],
    env: { URLS: JSON.stringify(urls) },
  }).ended();

  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(app.lines, [`${urls[0]} site.test`, `${urls[1]} -105`]);
  assert.deepEqual(server.seen.map(({ url }) => url), ['/a']);
});

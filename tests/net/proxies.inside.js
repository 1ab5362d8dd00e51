// Switches hold for the sessions made after them and cannot be taken back, so the cases that set one come last.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const net = require('node:net');
const { test } = require('node:test');
const { app } = require('vantorin');

const { Sandbox, until } = require('../support/sandbox');
const { bodyText, evaluate, load, onApp, openPage } = require('./pages');
const { echoWebSockets, freePort, makeCertificate, serve } = require('./peers');

const setProxy = (page, config) => new Promise((resolve) => page.session.setProxy(config, resolve));
const resolveProxy = (page, url) => new Promise((resolve) => page.session.resolveProxy(url, resolve));
const pac = (body) => `data:,${encodeURIComponent(`function FindProxyForURL(url, host) { ${body} }`)}`;

// Both proxies connect from this address, which is how a server tells.
const PROXY_SOURCE = '127.0.0.7';
const tellRoute = (request, response) => response.end(request.socket.remoteAddress === PROXY_SOURCE ? 'proxied' : 'direct');

async function startProgram(t, start) {
  const port = await freePort();
  start(new Sandbox(t), port);
  await until(async () => {
    const socket = net.connect(port, '127.0.0.1');
    await once(socket, 'connect');
    return socket.destroy();
  });
  return `127.0.0.1:${port}`;
}

const startProxy = (t, more = '') => startProgram(t, (sandbox, port) => {
  sandbox.write({ conf: `Port ${port}\nListen 127.0.0.1\nBind ${PROXY_SOURCE}\nTimeout 600\n${more}\n` });
  sandbox.start('tinyproxy', ['-d', '-c', 'conf']);
});

const startSocks = (t) => startProgram(t, (sandbox, port) => {
  sandbox.start('microsocks', ['-i', '127.0.0.1', '-p', port, '-b', PROXY_SOURCE]);
});

async function route(page, { port, url }) {
  return await load(page, `${url.split(':')[0]}://127.0.0.1:${port}/`) || bodyText(page);
}

async function serveSecurely(t) {
  onApp(t, 'certificate-error', (event, page, url, error, certificate, answer) => {
    event.preventDefault();
    answer(true);
  });
  return serve(t, tellRoute, makeCertificate(new Sandbox(t), 'server'));
}

test('setProxy sends HTTP, HTTPS and WebSockets of its own session through a proxy', async (t) => {
  const [plain, secure] = [echoWebSockets(await serve(t, tellRoute)), await serveSecurely(t)];
  const page = openPage(t);
  for (const config of [await startProxy(t), `socks5://${await startSocks(t)}`]) {
    await setProxy(page, config);
    assert.deepEqual([await route(page, secure), await route(page, plain)], ['proxied', 'proxied'], config);
    page.executeJavaScript('new WebSocket(`ws://${location.host}/`)');
    assert.equal((await once(plain, 'upgrade'))[0].socket.remoteAddress, PROXY_SOURCE);
  }
  assert.equal(await route(openPage(t), plain), 'direct');
  await setProxy(page, '');
  assert.equal(await route(page, plain), 'direct');
});

test('a proxy that is down gives way to the next, and never silently to none', async (t) => {
  const server = await serve(t, tellRoute);
  const [up, down] = [await startProxy(t), `localhost:${await freePort()}`];
  const page = openPage(t);
  for (const [config, expected] of [[down, -130], [`${down},${up}`, 'proxied'], [`${down},direct://`, 'direct']]) {
    await setProxy(page, config);
    assert.equal(await route(page, server), expected, config);
  }
});

test('a PAC file from a server or a file decides, and resolveProxy agrees', async (t) => {
  const [first, second] = [await serve(t, tellRoute), await serve(t, tellRoute)];
  const proxy = await startProxy(t);
  const script = `function FindProxyForURL(url) { return shExpMatch(url, '*:${first.port}/*') ? 'PROXY ${proxy}' : 'DIRECT'; }`;
  const sandbox = new Sandbox(t);
  sandbox.write({ 'proxy.pac': script });
  const page = openPage(t);
  for (const url of [(await serve(t, (request, response) => response.end(script))).url, `file://${sandbox.path('proxy.pac')}`]) {
    await setProxy(page, url);
    assert.deepEqual([await route(page, first), await route(page, second)], ['proxied', 'direct']);
    assert.deepEqual([await resolveProxy(page, first.url), await resolveProxy(page, second.url)], [`PROXY ${proxy}`, 'DIRECT']);
  }
});

test('resolveProxy reads rules and scripts', async (t) => {
  const page = openPage(t);
  const holds = (condition) => pac(`return ${condition} ? 'PROXY yes:1' : 'PROXY no:1'`);
  for (const [config, url, expected] of [
    ['localhost:8080', 'ftp://a/', 'PROXY localhost:8080'],
    ['socks5://[::1]', 'http://a/', 'SOCKS5 [::1]:1080'],
    ['http=one,direct://;https=socks5://two:2', 'http://a/', 'PROXY one:80;DIRECT'],
    ['http=one;https=socks5://two:2', 'wss://a/', 'SOCKS5 two:2'],
    ['http=one', 'https://a/', 'DIRECT'],
    ['http=one;socks=rest', 'https://a/', 'SOCKS rest:1080'],
    ['one', 'no url', ''],
    [pac('return "proxy a:1; nonsense; SOCKS5 b;DIRECT"'), 'http://a/', 'PROXY a:1;SOCKS5 b:1080;DIRECT'],
    [pac('throw 1'), 'http://a/', 'DIRECT'],
    ['file:///no/such.pac', 'http://a/', 'DIRECT'],
    [holds('url === "https://a.b:8/" && host === "a.b"'), 'https://me:pw@a.b:8/private?x', 'PROXY yes:1'],
    [holds('isInNet(host, "10.0.0.0", "255.0.0.0") && !isInNet(host, "10.0.0.0", "255.255.0.0")'), 'http://10.1.2.3/', 'PROXY yes:1'],
    [holds('dnsResolve(host) === "127.0.0.1" && isPlainHostName(host) && myIpAddress()'), 'http://localhost/', 'PROXY yes:1'],
    [holds('weekdayRange("MON", "SUN") && timeRange(0, 23, "GMT") && dateRange(1, "JAN", 31, "DEC")'), 'http://a/', 'PROXY yes:1'],
    [holds('dateRange(1995, 1997) || dateRange("JAN", 1995, "DEC", 1996)'), 'http://a/', 'PROXY no:1'],
  ]) {
    await setProxy(page, config);
    assert.equal(await resolveProxy(page, url), expected, decodeURIComponent(config));
  }
});

test('a script that never returns holds up neither its successor nor the exit', async (t) => {
  const page = openPage(t);
  await setProxy(page, pac('while (host === "stuck") isResolvable("localhost"); return "PROXY first:1"'));
  assert.equal(await resolveProxy(page, 'http://free/'), 'PROXY first:1');
  const stuck = resolveProxy(page, 'http://stuck/');
  await setProxy(page, 'second:2');
  assert.equal(await stuck, 'PROXY second:2');
});

test('a proxy raises "login" once, for plain requests with a body and for tunnels', async (t) => {
  const [plain, secure] = [await serve(t, tellRoute), await serveSecurely(t)];
  const proxy = await startProxy(t, 'BasicAuth ann secret');
  const [refused, poster, tunneller] = [openPage(t), openPage(t), openPage(t)];
  await route(poster, plain);
  for (const page of [refused, poster, tunneller]) await setProxy(page, proxy);
  assert.match(await route(refused, plain), /Proxy Authentication Required/);
  assert.equal(await route(refused, secure), -111);

  const logins = onApp(t, 'login', (event, page, request, info, answer) => {
    event.preventDefault();
    setImmediate(answer, 'ann', 'secret');
  });
  assert.equal(await evaluate(poster, async () => (await fetch('/', { method: 'POST', body: 'abc' })).text()), 'proxied');
  assert.equal(String(plain.seen.at(-1).headers['content-length']), '3');
  assert.deepEqual([await route(poster, secure), await route(tunneller, secure)], ['proxied', 'proxied']);
  assert.deepEqual(logins.map(([page, request]) => [page.getId(), request.method]), [[poster.getId(), 'POST'], [tunneller.getId(), 'GET']]);
  const [host, port] = proxy.split(':');
  assert.deepEqual(logins[1][2], { isProxy: true, scheme: 'basic', host, port: Number(port), realm: 'Tinyproxy' });
  assert.equal(secure.seen.at(-1).headers['proxy-authorization'], undefined);
});

test('each proxy switch wins over those before it', async (t) => {
  const server = await serve(t, tellRoute);
  app.appendSwitch('proxy-pac-url', pac(`return 'PROXY ${await startProxy(t)}'`));
  assert.equal(await route(openPage(t), server), 'proxied');
  app.appendSwitch('proxy-pac-url', 'file:///no/such.pac');
  assert.equal(await route(openPage(t), server), -131);

  app.appendSwitch('proxy-server', 'fixed:1');
  app.appendSwitch('proxy-bypass-list', '<local>;.a.test, *b.test:99;https://c.test;10.0.0.0/8');
  const page = openPage(t);
  for (const [expected, urls] of Object.entries({
    DIRECT: ['http://plain/', 'http://[::1]/', 'http://x.a.test/', 'http://b.test:99/', 'https://c.test/', 'http://10.9.9.9/'],
    'PROXY fixed:1': ['http://a.test/', 'http://b.test/', 'http://c.test/', 'http://11.0.0.1/'],
  })) {
    for (const url of urls) assert.equal(await resolveProxy(page, url), expected, url);
  }

  app.appendSwitch('no-proxy-server');
  assert.equal(await resolveProxy(openPage(t), 'http://a.test/'), 'DIRECT');
});

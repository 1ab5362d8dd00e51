'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const { text } = require('node:stream/consumers');
const { test } = require('node:test');
const zlib = require('node:zlib');

const { until } = require('../support/sandbox');
const { bodyText, evaluate, load, openPage } = require('./pages');
const { asAnotherUser, echoWebSockets, freePort, listen, serve } = require('./peers');

const sha1 = (data) => crypto.createHash('sha1').update(data).digest('hex');

async function openSite(t, routes) {
  const server = await serve(t, (request, response) => (routes[request.url] ?? (() => response.end()))(request, response));
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  return { server, page };
}

test('a server sees the request as the page made it, with its cookies and nothing of the gateway', async (t) => {
  const { server, page } = await openSite(t, {
    '/': (request, response) => response.setHeader('Set-Cookie', ['a=1', 'b=2; HttpOnly']).end(),
    '/moved': (request, response) => response.writeHead(307, { Location: '/p%2Fq?x=%20y' }).end(),
  });
  await evaluate(page, () => fetch('/moved', { method: 'PATCH', body: 'abc', headers: { 'X-Empty': '' } }).then(() => {}));
  const { method, url, headers } = server.seen.at(-1);
  assert.deepEqual([method, url], ['PATCH', '/p%2Fq?x=%20y']);
  assert.deepEqual([headers.cookie, headers.referer, headers['x-empty'], headers['content-length'], headers.host],
    ['a=1; b=2', `${server.url}/`, '', '3', `localhost:${server.port}`]);
  assert.match(headers['user-agent'], /test-app\/1\.0\.0/);
  assert.equal(headers['accept-language'], 'en-US');
  assert.deepEqual(Object.keys(headers).filter((name) => /pragma|expect/.test(name)), []);
});

test('every kind of response arrives whole, and leaves the connection fit for the next', async (t) => {
  const { page } = await openSite(t, {
    '/sized': (request, response) => response.setHeader('Content-Length', 5).end('sized'),
    '/chunked': (request, response) => response.write('chun', () => response.end('ked')),
    '/gzip': (request, response) => response.setHeader('Content-Encoding', 'gzip').end(zlib.gzipSync('packed')),
    '/nothing': (request, response) => response.writeHead(204).end(),
    '/missing': (request, response) => response.writeHead(404).end('missing'),
    '/old': (request) => request.socket.end('HTTP/1.0 200 OK\r\n\r\nuntil closed'),
    '/hinted': (request) => request.socket.end('HTTP/1.1 103 Early\r\n\r\nHTTP/1.1 200 OK\r\n\r\nlate'),
  });
  const read = async (url, method) => {
    const response = await fetch(url, { method });
    return `${response.status} ${await response.text()}`;
  };
  for (const [url, method, expected] of [
    ['/sized', 'HEAD', '200 '], ['/sized', 'GET', '200 sized'], ['/chunked', 'GET', '200 chunked'],
    ['/gzip', 'GET', '200 packed'], ['/nothing', 'POST', '204 '], ['/missing', 'DELETE', '404 missing'],
    ['/old', 'GET', '200 until closed'], ['/hinted', 'GET', '200 late'], ['/', 'GET', '200 '],
  ]) {
    assert.equal(await evaluate(page, read, url, method), expected, url);
  }
});

test('large bodies pass intact both ways, and an upload that is refused early still gets its answer', async (t) => {
  const data = crypto.randomBytes(30e6);
  const { page } = await openSite(t, {
    '/down': (request, response) => response.end(data),
    '/up': async (request, response) => response.end(sha1(Buffer.concat(await request.toArray()))),
    '/refuse': (request) => request.socket.pause().write('HTTP/1.1 413 Too Large\r\nContent-Length: 2\r\n\r\nno'),
  });
  const answers = await evaluate(page, async () => {
    const body = await (await fetch('/down')).blob();
    const post = async (url) => (await fetch(url, { method: 'POST', body })).text();
    return [await post('/refuse'), await post('/up')];
  });
  assert.deepEqual(answers, ['no', sha1(data)]);
});

test('a response streams before it ends, and giving it up closes the connection to the server', async (t) => {
  const { server, page } = await openSite(t, { '/stream': (request, response) => response.write('x'.repeat(2000)) });
  await evaluate(page, async () => {
    const controller = new AbortController();
    await (await fetch('/stream', { signal: controller.signal })).body.getReader().read();
    controller.abort();
  });
  await until(() => server.seen.at(-1).socket.destroyed);
});

test('WebSockets pass, until either side closes', async (t) => {
  const { server, page } = await openSite(t, {});
  const upgraded = once(echoWebSockets(server), 'upgrade');
  const echoed = await evaluate(page, () => new Promise((resolve) => {
    const socket = window.socket = new WebSocket(`ws://${location.host}/chat?room=1`);
    window.ended = new Promise((resolve) => (socket.onclose = (event) => resolve(event.code)));
    let count = 0;
    socket.onopen = () => Array.from({ length: 200 }, (_, i) => socket.send(String(i).padEnd(50_000, '.')));
    socket.onmessage = ({ data }) => (data !== String(count++).padEnd(50_000, '.') || count === 200) && resolve(count);
  }));
  assert.equal(echoed, 200);
  const [request, socket] = await upgraded;
  assert.deepEqual([request.url, request.headers.origin], ['/chat?room=1', server.url]);
  socket.destroy();
  assert.equal(await evaluate(page, () => window.ended), 1006);
});

test('a load that fails gives its own code, and is sent only once', async (t) => {
  const closed = `http://127.0.0.1:${await freePort()}/`;
  const redirect = (Location) => (request, response) => response.writeHead(302, { Location }).end();
  const routes = {
    '/silent': (request) => request.socket.end(),
    '/garbage': (request) => request.socket.end('what?\r\n\r\n'),
    '/short': (request) => request.socket.end(`HTTP/1.1 200 OK\r\nContent-Length: 9999\r\n\r\n<html>${' '.repeat(2000)}`),
    '/cut': (request, response) => response.write(' '.repeat(2000), () => request.socket.end()),
    '/to-closed': redirect(closed),
    '/to-file': redirect('file:///etc/passwd'),
    '/to-mail': redirect('mailto:someone@example.com'),
  };
  const server = await serve(t, (request, response) => routes[request.url](request, response.setHeader('Connection', 'close')));
  const page = openPage(t);
  for (const [url, code] of [
    [`${closed}#fragment`, -102], [`https://localhost:${server.port}/`, -107],
    ['/silent', -324], ['/garbage', -320], ['/short', -354], ['/cut', -354],
    ['/to-closed', -102], ['/to-file', -311], ['/to-mail', -311],
  ]) {
    assert.equal(await load(page, new URL(url, server.url).href), code, url);
  }
  assert.deepEqual(server.seen.map((request) => request.url), Object.keys(routes));
});

test('a service worker passes on a request to another origin without a preflight', async (t) => {
  const other = await serve(t, (request, response) => response.setHeader('Access-Control-Allow-Origin', '*').end('far'));
  const { page } = await openSite(t, {
    '/worker.js': (request, response) => response.setHeader('Content-Type', 'text/javascript')
      .end('onactivate = () => clients.claim(); onfetch = (event) => event.respondWith(fetch(event.request));'),
  });
  const answer = await evaluate(page, async (url) => {
    navigator.serviceWorker.register('/worker.js');
    await new Promise((resolve) => (navigator.serviceWorker.oncontrollerchange = resolve));
    return (await fetch(url)).text();
  }, other.url);
  assert.deepEqual([answer, other.seen.map((request) => request.method)], ['far', ['GET']]);
});

// The ports on which this process listens.
function listeningPorts() {
  const own = fs.readdirSync('/proc/self/fd').map((fd) => fs.statSync(`/proc/self/fd/${fd}`, { throwIfNoEntry: false })?.ino);
  return fs.readFileSync('/proc/self/net/tcp', 'utf8').split('\n').map((line) => line.trim().split(/\s+/))
    .filter((row) => row[3] === '0A' && own.includes(Number(row[9])))
    .map((row) => row[1]);
}

// A page of a session of its own, and the port of that session's gateway.
function openGateway(t) {
  const before = listeningPorts();
  const page = openPage(t);
  const [address, port] = listeningPorts().find((entry) => !before.includes(entry)).split(':');
  return { page, address, port: parseInt(port, 16) };
}

test('the gateway listens on loopback only, and serves nobody without its secret', async (t) => {
  const server = await serve(t);
  const { page, address, port } = openGateway(t);
  assert.equal(address, '0100007F');

  const get = `GET / HTTP/1.1\r\nHost: localhost:${server.port}\r\n\r\n`;
  const connect = '\x05\x01\x00\x01\x7f\x00\x00\x01\x00\x50';
  const login = (password) => `\x05\x01\x02\x01\x06engine${String.fromCharCode(password.length)}${password}`;
  for (const [opening, reply] of [
    ['', ''], [`\x05\x01\x00${connect}`, ''], [login('') + connect, '\x05\x02'], [login('a'.repeat(32)) + connect, '\x05\x02'],
  ]) {
    const socket = net.connect(port, '127.0.0.1');
    socket.write(opening + get, 'latin1');
    assert.equal(await text(socket), reply);
  }
  assert.equal(server.seen.length, 0);
  assert.equal(await load(page, server.url), 0);
  assert.equal(await bodyText(page), 'hello');
});

// Opens `count` connections that each greet as the engine does, and send `size` bytes more once answered, all
// together; answers how many bytes each got back, or -1 for one still open after 20 s.
function greetAndFlood(port, count, size) {
  const net = require('node:net');
  const chunk = Buffer.alloc(1 << 16, 'x');
  const connections = Array.from({ length: count }, () => new Promise((resolve) => {
    let received = 0;
    let sent = 0;
    const flood = () => {
      while (sent < size && !socket.destroyed) {
        sent += chunk.length;
        if (!socket.write(chunk)) return;
      }
    };
    const socket = net.connect(port, '127.0.0.1', () => socket.write('\x05\x01\x02', 'latin1'));
    const deadline = setTimeout(() => {
      received = -1;
      socket.destroy();
    }, 20_000);
    socket.on('data', (data) => (received += data.length) && flood()).on('drain', flood).on('error', () => {}).on('close', () => {
      clearTimeout(deadline);
      resolve(received);
    });
  }));
  Promise.all(connections).then((received) => console.log(JSON.stringify(received)));
}

test('another user gets no byte of the gateway read, and cannot grow its memory', async (t) => {
  const server = await serve(t);
  const { page, port } = openGateway(t);
  const before = process.memoryUsage.rss();
  assert.deepEqual(JSON.parse(await asAnotherUser(greetAndFlood, port, 32, 8 << 20)), Array(32).fill(0));
  assert.ok(process.memoryUsage.rss() - before < 64 << 20);
  assert.equal(await load(page, server.url), 0);
  assert.equal(await bodyText(page), 'hello');
});

test('connections that never log in are bounded: a new one takes the place of the oldest', async (t) => {
  const server = await serve(t);
  const { page, port } = openGateway(t);
  const sockets = [];
  const closes = [];
  for (let i = 0; i < 100; i++) {
    const socket = net.connect(port, '127.0.0.1').on('error', () => {}).resume();
    sockets.push(socket);
    closes.push(once(socket, 'close'));
    await once(socket, 'connect');
  }
  t.after(() => sockets.forEach((socket) => socket.destroy()));
  // Well before the deadline that a silent connection has.
  let timer;
  const deadline = new Promise((resolve) => (timer = setTimeout(resolve, 10_000, 'still open')));
  assert.notEqual(await Promise.race([Promise.all(closes.slice(0, 36)), deadline]), 'still open');
  clearTimeout(timer);
  assert.equal(sockets.slice(36).filter((socket) => socket.destroyed).length, 0);
  assert.equal(await load(page, server.url), 0);
});

// Servers on the loopback interface, and certificates for them.
'use strict';

const { execFile, execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const https = require('node:https');
const net = require('node:net');

const { asNobody } = require('../support/other_user');

// Starts `server` and ends it with the test. It gains `port`, and `seen`: the requests so far.
async function listen(t, server) {
  const sockets = new Set();
  server.on('connection', (socket) => sockets.add(socket.on('error', () => {})));
  server.seen = [];
  server.prependListener('request', (request) => server.seen.push(request));
  await once(server.listen(0, '127.0.0.1'), 'listening');
  t.after(() => {
    server.close();
    for (const socket of sockets) socket.destroy();
  });
  return Object.assign(server, { port: server.address().port });
}

const greet = (request, response) => response.end('hello');

// An HTTP server of HTML, or with `tls` an HTTPS one. It has a `url`, without the last slash.
async function serve(t, handler = greet, tls = null) {
  const server = await listen(t, tls ? https.createServer(tls) : http.createServer());
  server.on('request', (request, response) => handler(request, response.setHeader('Content-Type', 'text/html')));
  return Object.assign(server, { url: `http${tls ? 's' : ''}://localhost:${server.port}` });
}

// Makes `server` accept WebSockets and send every frame of up to 64 KB back.
function echoWebSockets(server) {
  return server.on('upgrade', (request, socket) => {
    const key = `${request.headers['sec-websocket-key']}258EAFA5-E914-47DA-95CA-C5AB0DC85B11`;
    socket.write('HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n' +
      `Sec-WebSocket-Accept: ${crypto.createHash('sha1').update(key).digest('base64')}\r\n\r\n`);
    let input = Buffer.alloc(0);
    socket.on('data', (data) => {
      for (input = Buffer.concat([input, data]); input.length >= 6;) {
        const mask = (input[1] & 127) === 126 ? 4 : 2;
        const end = mask + 4 + (mask === 4 ? input.readUInt16BE(2) : input[1] & 127);
        if (input.length < end) return;
        const head = Buffer.from(input.subarray(0, mask)).fill(input[1] & 127, 1, 2);
        socket.write(Buffer.concat([head, input.subarray(mask + 4, end).map((byte, i) => byte ^ input[mask + i % 4])]));
        input = input.subarray(end);
      }
    });
  });
}

// A port on which nothing listens.
async function freePort() {
  const server = net.createServer();
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const { port } = server.address();
  await once(server.close(), 'close');
  return port;
}

// Runs `fn` with `args` in node as another user of the machine, and answers what it printed.
function asAnotherUser(fn, ...args) {
  const script = `(${fn})(...${JSON.stringify(args)})`;
  return new Promise((resolve, reject) => execFile(...asNobody('node', ['-e', script]),
    { encoding: 'utf8', env: { PATH: process.env.PATH } }, (error, stdout) => (error ? reject(error) : resolve(stdout.trim()))));
}

// Answers `{key, cert, file}`, where the file holds both. Without an `issuer` it is self-signed and may issue others.
function makeCertificate(sandbox, name, { issuer, host = 'localhost', days = 2 } = {}) {
  const file = sandbox.path(`${name}.pem`);
  const openssl = (args, input) => execFileSync('openssl', args, { input, encoding: 'utf8', stdio: 'pipe' });
  const key = openssl(['genpkey', '-algorithm', 'EC', '-pkeyopt', 'ec_paramgen_curve:P-256']);
  fs.writeFileSync(file, key);
  const request = openssl(['req', '-new', '-key', file, '-subj', `/CN=${name}`, '-addext', `subjectAltName=DNS:${host}`,
    '-addext', `basicConstraints=CA:${issuer ? 'FALSE' : 'TRUE'}`]);
  const signer = issuer ? ['-CA', issuer.file] : ['-key', file];
  const cert = openssl(['x509', '-req', '-copy_extensions', 'copy', '-days', String(days), ...signer], request);
  fs.appendFileSync(file, cert);
  return { key, cert, file };
}

module.exports = { asAnotherUser, echoWebSockets, freePort, greet, listen, makeCertificate, serve };

// Switches hold for the sessions made after them and cannot be taken back, so the cases that set one come last.
'use strict';

const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http2 = require('node:http2');
const path = require('node:path');
const { after, test } = require('node:test');
const { app } = require('vantorin');

const { Sandbox, until } = require('../support/sandbox');
const { bodyText, evaluate, load, onApp, openPage } = require('./pages');
const { echoWebSockets, greet, listen, makeCertificate, serve } = require('./peers');

const sandbox = new Sandbox();
after(() => sandbox.close());
const root = makeCertificate(sandbox, 'Test Root');
process.env.SSL_CERT_FILE = root.file;
const trusted = makeCertificate(sandbox, 'trusted', { issuer: root });
const selfSigned = makeCertificate(sandbox, 'Self Signed');

test('a trusted server is reached without a question, by HTTP/1.1, WebSocket and HTTP/2', async (t) => {
  const errors = onApp(t, 'certificate-error');
  const server = echoWebSockets(await serve(t, greet, trusted));
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  assert.equal(await evaluate(page, () => new Promise((resolve) => {
    const socket = new WebSocket(`wss://${location.host}/`);
    socket.onopen = () => socket.send('ping');
    socket.onmessage = (event) => resolve(event.data);
  })), 'ping');

  const data = crypto.randomBytes(10e6);
  const modern = await listen(t, http2.createSecureServer(trusted, async (request, response) => {
    if (request.url === '/') response.writeHead(200, { 'Content-Type': 'text/html' }).end('hello');
    else response.end(request.method === 'GET' ? data : String(Buffer.concat(await request.toArray()).equals(data)));
  }));
  assert.equal(await load(page, `https://localhost:${modern.port}/`), 0);
  assert.deepEqual(await evaluate(page, () => Promise.all([1, 2, 3].map(async (n) => {
    const body = await (await fetch(`/${n}`)).blob();
    return (await fetch(`/${n}`, { method: 'POST', body })).text();
  }))), ['true', 'true', 'true']);
  assert.deepEqual(errors, []);
});

test('a bad certificate fails with its own code before any request', async (t) => {
  const errors = onApp(t, 'certificate-error');
  for (const [certificate, host, code, name] of [
    [selfSigned, 'localhost', -202, 'AUTHORITY'],
    [makeCertificate(sandbox, 'stranger', { issuer: selfSigned }), 'localhost', -202, 'AUTHORITY'],
    [makeCertificate(sandbox, 'forged', { issuer: trusted }), 'localhost', -202, 'AUTHORITY'],
    [makeCertificate(sandbox, 'other', { issuer: root, host: 'other.test' }), 'localhost', -200, 'COMMON_NAME'],
    [trusted, '127.0.0.1', -200, 'COMMON_NAME'],
    [makeCertificate(sandbox, 'expired', { issuer: root, days: -1 }), 'localhost', -201, 'DATE'],
  ]) {
    const server = await serve(t, greet, certificate);
    assert.equal(await load(openPage(t), `https://${host}:${server.port}/`), code, certificate.file);
    assert.deepEqual([errors.pop()[2], server.seen], [`net::ERR_CERT_${name}_INVALID`, []]);
  }
});

test('a self-signed server gets no request until "certificate-error" is answered true', async (t) => {
  const server = await serve(t, greet, selfSigned);
  const errors = onApp(t, 'certificate-error', (event) => event.preventDefault());
  const page = openPage(t);
  for (const allowed of [false, true]) {
    const loaded = load(page, `${server.url}/path`);
    const [source, url, error, { data, issuerName }, answer] = await until(() => errors.pop());
    assert.equal(source, page);
    assert.deepEqual([url, error, data, issuerName],
      [`${server.url}/path`, 'net::ERR_CERT_AUTHORITY_INVALID', Buffer.from(selfSigned.cert), 'Self Signed']);
    assert.equal(server.seen.length, 0);
    answer(allowed);
    assert.throws(() => answer(true), /only be called for once/);
    assert.equal(await loaded, allowed ? 0 : -202);
  }
  assert.equal(await bodyText(page), 'hello');
});

test('an answer counts for the certificate that was shown only, and not once its page is gone', async (t) => {
  const server = await serve(t, greet, selfSigned);
  const errors = onApp(t, 'certificate-error', (event) => event.preventDefault());
  const page = openPage(t);
  page.loadURL(server.url);
  const first = await until(() => errors.pop());
  server.setSecureContext(makeCertificate(sandbox, 'Swapped'));
  first[4](true);
  const second = await until(() => errors.pop());
  assert.equal(second[3].issuerName, 'Swapped');
  page.destroy();
  second[4](true);
  assert.equal(await load(openPage(t), (await serve(t)).url), 0);
});

test('a verify procedure overrules the roots in its session, either way, until it is removed', async (t) => {
  const [good, bad] = [await serve(t, greet, trusted), await serve(t, greet, selfSigned)];
  const page = openPage(t);
  assert.equal(await load(page, good.url), 0);
  const asked = [];
  page.session.setCertificateVerifyProc((host, { issuerName }, answer) => {
    asked.push(`${host} ${issuerName}`);
    setImmediate(answer, issuerName === 'Self Signed');
  });
  assert.throws(() => page.session.setCertificateVerifyProc(undefined), { message: 'Must pass null or function' });
  assert.deepEqual([await load(page, `${good.url}/2`), await load(page, bad.url)], [-2, 0]);
  assert.deepEqual(asked, ['localhost Test Root', 'localhost Self Signed']);
  assert.equal(await load(openPage(t), bad.url), -202);
  page.session.setCertificateVerifyProc(null);
  assert.deepEqual([await load(page, good.url), await load(page, `${bad.url}/2`)], [0, -202]);
});

// Answers the name in the client's certificate.
const serveMutually = (t, options) => serve(t, (request, response) => {
  response.end(request.socket.authorized ? request.socket.getPeerCertificate().subject.CN : 'nobody');
}, { ...trusted, ca: root.cert, requestCert: true, rejectUnauthorized: false, ...options });

async function introduce(t, server) {
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  return bodyText(page);
}

test('a server sees the client certificate that was chosen among those it accepts', async (t) => {
  const server = await serveMutually(t);
  let choose;
  const questions = onApp(t, 'select-client-certificate', (event, page, url, list, answer) => {
    if (!choose) return;
    event.preventDefault();
    setImmediate(answer, choose(list));
  });
  assert.deepEqual([await introduce(t, server), questions], ['nobody', []]);

  const folder = path.join(app.getPath('userData'), 'Client Certificates');
  fs.mkdirSync(folder, { recursive: true });
  for (const [name, issuer] of [['adam', selfSigned], ['ann', root], ['bob', root]]) {
    fs.copyFileSync(makeCertificate(sandbox, name, { issuer }).file, path.join(folder, `${name}.pem`));
  }
  for (const [choice, expected] of [
    [null, 'ann'],
    [(list) => list[1], 'bob'],
    [(list) => ({ data: String(list[1].data) }), 'bob'],
    [() => ({ data: 'no certificate' }), 'nobody'],
    [() => ({ data: trusted.cert }), 'nobody'],
  ]) {
    choose = choice;
    assert.equal(await introduce(t, server), expected);
  }
  const [, url, list] = questions[0];
  assert.deepEqual([url, list.map(Object.keys)], [`localhost:${server.port}`, [['data', 'issuerName'], ['data', 'issuerName']]]);
});

test('the switch "client-certificate" answers in place of the application', async (t) => {
  const questions = onApp(t, 'select-client-certificate');
  app.appendSwitch('client-certificate', makeCertificate(sandbox, 'carl', { issuer: root }).file);
  assert.deepEqual([await introduce(t, await serveMutually(t, { maxVersion: 'TLSv1.2' })), questions], ['carl', []]);
});

test('the switches choose the lowest version and rule out cipher suites', async (t) => {
  const old = { minVersion: 'TLSv1', maxVersion: 'TLSv1.1', ciphers: 'DEFAULT@SECLEVEL=0' };
  const aes = { maxVersion: 'TLSv1.2', ciphers: 'ECDHE-ECDSA-AES128-GCM-SHA256' };
  const modern = { minVersion: 'TLSv1.3', ciphers: 'TLS_AES_128_GCM_SHA256' };
  for (const [version, blacklist, options, code] of [
    ['', '', old, -107], ['TLS1.1', '', old, -107], ['tls1.1', '', old, 0], ['tls1.2', '', old, -107],
    ['', 'c02b,0xc02b0, 0x1301', aes, 0], ['', '0x0004, 0XC02B,,', aes, -107],
    ['', '0xc02b', modern, 0], ['', '0x1301', modern, -107],
  ]) {
    app.appendSwitch('ssl-version-fallback-min', version);
    app.appendSwitch('cipher-suite-blacklist', blacklist);
    const server = await serve(t, greet, { ...trusted, ...options });
    assert.equal(await load(openPage(t), server.url), code, `${version} ${blacklist}`);
  }
});

test('the switch "ignore-certificate-errors" asks nobody', async (t) => {
  const errors = onApp(t, 'certificate-error');
  app.appendSwitch('ignore-certificate-errors');
  assert.deepEqual([await load(openPage(t), (await serve(t, greet, selfSigned)).url), errors], [0, []]);
});

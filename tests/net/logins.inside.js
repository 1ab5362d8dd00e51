'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { app } = require('vantorin');

const { Sandbox, until } = require('../support/sandbox');
const { bodyText, evaluate, load, onApp, openPage } = require('./pages');
const { serve } = require('./peers');

const guard = (request, response) => {
  if (request.headers.authorization === `Basic ${btoa('ann:secret')}`) response.end('inside');
  else response.writeHead(401, { 'WWW-Authenticate': 'Basic realm="The vault"' }).end('outside');
};

test('"login" describes the challenge, and is asked again until the credentials are right', async (t) => {
  const server = await serve(t, guard);
  const page = openPage(t);
  const passwords = ['wrong', 'secret'];
  const logins = onApp(t, 'login', (event, source, request, info, answer) => {
    event.preventDefault();
    setImmediate(answer, 'ann', passwords.shift());
  });
  assert.equal(await load(page, `${server.url}/a?b`), 0);
  assert.equal(await bodyText(page), 'inside');
  assert.equal(await evaluate(page, async () => (await fetch('/more')).text()), 'inside');

  assert.equal(logins.length, 2);
  const [source, request, info, answer] = logins[1];
  assert.equal(source, page);
  assert.deepEqual(request, { method: 'GET', url: `${server.url}/a?b`, referrer: '' });
  assert.deepEqual(info, { isProxy: false, scheme: 'basic', host: 'localhost', port: server.port, realm: 'The vault' });
  assert.throws(() => answer('ann', 'again'), /only be called for once/);
});

test('without a listener or without two strings, the page gets the refusal', async (t) => {
  const server = await serve(t, guard);
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  assert.equal(await bodyText(page), 'outside');

  const logins = onApp(t, 'login', (event, source, request, info, answer) => {
    event.preventDefault();
    answer('ann');
  });
  assert.equal(await evaluate(page, async () => (await fetch('/form', { method: 'POST', body: 'x' })).status), 401);
  assert.deepEqual(logins[0][1], { method: 'POST', url: `${server.url}/form`, referrer: `${server.url}/` });
});

test('an answer that comes after its page has gone reaches nobody', async (t) => {
  const server = await serve(t, guard);
  const logins = onApp(t, 'login', (event) => event.preventDefault());
  const page = openPage(t);
  page.loadURL(server.url);
  const [, , , answer] = await until(() => logins[0]);
  page.destroy();
  assert.equal(await load(openPage(t), (await serve(t)).url), 0);
  answer('ann', 'secret');
  assert.equal(await load(openPage(t), (await serve(t)).url), 0);
  assert.equal(server.seen.length, 1);
});

test('the steps of an NTLM login stay on one connection, though several run at once', async (t) => {
  const challenge = Buffer.alloc(48);
  challenge.write('NTLMSSP\0\x02');
  challenge.writeUInt32LE(0x8201, 20);
  const server = await serve(t, ({ url, headers, socket }, response) => {
    const step = Buffer.from(headers.authorization?.slice(5) ?? '', 'base64')[8];
    socket.step = step === (socket.step ?? -1) + 2 ? step : socket.step;
    if (url === '/' || socket.step === 3) return response.end('inside');
    if (step === 3) return response.end('on another connection');
    response.writeHead(401, { 'WWW-Authenticate': step ? `NTLM ${challenge.toString('base64')}` : 'NTLM' }).end();
  });
  const logins = onApp(t, 'login', (event, source, request, info, answer) => {
    event.preventDefault();
    answer('ann', 'secret');
  });
  const page = openPage(t);
  await load(page, server.url);
  assert.deepEqual(await evaluate(page, () => Promise.all([1, 2, 3, 4].map(async (n) => (await fetch(`/${n}`)).text()))),
    Array(4).fill('inside'));
  assert.equal(logins[0][2].scheme, 'ntlm');
});

test("the user's own sign-on is offered only once allowed, and only by the default session", async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({ users: 'DOMAIN:ann:secret\n' });
  Object.assign(process.env, { NTLM_USER_FILE: sandbox.path('users'), NTLMUSER: 'ann' });
  const server = await serve(t, (request, response) => {
    if (request.headers.authorization?.startsWith('Negotiate ')) response.end('offered');
    else response.writeHead(401, { 'WWW-Authenticate': 'Negotiate' }).end('withheld');
  });
  for (const [allowed, preferences, expected] of [
    [false, { partition: '' }, 'withheld'], [true, {}, 'withheld'], [true, { partition: '' }, 'offered'],
  ]) {
    app.allowNTLMCredentialsForAllDomains(allowed);
    const page = openPage(t, preferences);
    assert.equal(await load(page, server.url), 0);
    assert.equal(await bodyText(page), expected);
  }
});

test('a tag that a page writes itself names no page', async (t) => {
  const server = await serve(t, guard);
  const pages = Array.from({ length: 3 }, () => openPage(t));
  for (const page of pages) assert.equal(await load(page, `${server.url}/`), 0);
  const logins = onApp(t, 'login', (event, source, request, info, answer) => {
    event.preventDefault();
    answer();
  });
  const page = pages[1];
  const statuses = await evaluate(page, async () => {
    const pragmas = Array.from({ length: 12 }, (_, id) => `vantorin-page=${id}`);
    const fetches = pragmas.map((pragma, id) => fetch(`/forged?${id}`, { headers: { Pragma: pragma } }));
    fetches.push(fetch('/forged?all', { headers: { Pragma: `no-cache, ${pragmas.join(', ')}` } }));
    return (await Promise.all(fetches)).map((response) => response.status);
  });
  assert.deepEqual(statuses, Array(13).fill(401));
  assert.notEqual(logins.length, 0);
  assert.deepEqual(logins.map(([source]) => pages.indexOf(source)), logins.map(() => 1));
});

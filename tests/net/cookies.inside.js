'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate, load, openPage } = require('./pages');
const { serve } = require('./peers');

const call = (cookies, method, details) => new Promise((resolve) => {
  cookies[method](details, (error, value) => resolve({ error, value }));
});

const names = (list) => list.map((cookie) => cookie.name).sort();

async function openSite(t) {
  const server = await serve(t, (request, response) => {
    if (request.url === '/set') response.setHeader('Set-Cookie', ['server=1; Max-Age=3600', 'secret=2; HttpOnly']);
    response.end();
  });
  const page = openPage(t);
  assert.equal(await load(page, server.url), 0);
  const sent = async () => {
    await evaluate(page, () => fetch('/seen').then(() => {}));
    return server.seen.at(-1).headers.cookie ?? '';
  };
  return { server, page, cookies: page.session.cookies, sent };
}

test('cookies pass both ways between the script and a server', async (t) => {
  const { server, page, cookies, sent } = await openSite(t);
  assert.equal(page.session.cookies, cookies);

  await evaluate(page, () => fetch('/set').then(() => {}));
  const { error, value } = await call(cookies, 'get', { url: server.url });
  assert.equal(error, null);
  const byName = Object.fromEntries(value.map((cookie) => [cookie.name, cookie]));
  assert.deepEqual(Object.keys(byName).sort(), ['secret', 'server']);
  const { expirationDate, ...server1 } = byName.server;
  assert.deepEqual(server1, {
    name: 'server', value: '1', domain: 'localhost', host_only: true, path: '/',
    secure: false, http_only: false, session: false,
  });
  assert.ok(Math.abs(expirationDate - (Date.now() / 1000 + 3600)) < 60);
  assert.deepEqual([byName.secret.http_only, byName.secret.session, 'expirationDate' in byName.secret], [true, true, false]);

  assert.deepEqual(await call(cookies, 'set', { url: server.url, name: 'script', value: 'a b', expirationDate: Date.now() / 1000 + 60 }),
    { error: null, value: null });
  assert.deepEqual(await call(cookies, 'set', { url: `${server.url}/deep/page`, name: 'deep', value: '3', http_only: true }),
    { error: null, value: null });
  assert.equal(await sent(), 'server=1; secret=2; script=a b');

  assert.deepEqual(await call(cookies, 'remove', { url: server.url, name: 'server' }), { error: null, value: null });
  assert.deepEqual(await call(cookies, 'remove', { url: server.url, name: 'none' }), { error: null, value: null });
  assert.equal(await sent(), 'secret=2; script=a b');
  const deep = (await call(cookies, 'get', { name: 'deep' })).value;
  assert.deepEqual(deep.map(({ path, http_only, session }) => ({ path, http_only, session })),
    [{ path: '/deep', http_only: true, session: true }]);
});

test('get filters by name, path, domain, secure and session, and ignores keys of other types', async (t) => {
  const { cookies } = await openSite(t);
  // An expiry keeps its fraction of a second.
  const later = Math.floor(Date.now() / 1000) + 600.75;
  for (const details of [
    { url: 'http://a.example.test/', name: 'host' },
    { url: 'http://a.example.test/', name: 'parent', domain: 'example.test', expirationDate: later },
    { url: 'http://b.a.example.test/x/y', name: 'child', domain: '.b.a.example.test', secure: true },
    { url: 'http://other.test/', name: 'other', path: '/p' },
  ]) {
    assert.deepEqual(await call(cookies, 'set', details), { error: null, value: null }, details.name);
  }
  for (const [filter, expected] of [
    [{}, ['child', 'host', 'other', 'parent']],
    [{ url: 'https://b.a.example.test/x/' }, ['child', 'parent']],
    [{ url: 'http://b.a.example.test/x/' }, ['parent']],
    [{ url: 42, domain: 'example.test' }, ['child', 'host', 'parent']],
    [{ domain: 'a.example.test' }, ['child', 'host']],
    [{ domain: '.b.a.example.test' }, ['child']],
    [{ domain: '' }, []],
    [{ path: '/p' }, ['other']],
    [{ secure: true }, ['child']],
    [{ secure: 'yes' }, ['child', 'host', 'other', 'parent']],
    [{ session: false }, ['parent']],
    [{ name: 'host', session: true }, ['host']],
  ]) {
    const { error, value } = await call(cookies, 'get', filter);
    assert.deepEqual([error, names(value)], [null, expected], JSON.stringify(filter));
  }
  const parent = (await call(cookies, 'get', { name: 'parent' })).value[0];
  assert.deepEqual([parent.domain, parent.host_only, parent.expirationDate], ['.example.test', false, later]);
});

test('bad details give their errors, some before the call returns', async (t) => {
  const { server, cookies } = await openSite(t);
  const answers = [];
  const early = (method, details) => {
    cookies[method](details, (...args) => answers.push(args));
    return answers.pop();
  };
  assert.deepEqual(early('set', { name: 'a' }), ['The url field is required.', null]);
  assert.deepEqual(early('set', { url: 'no url' }), ['URL is not valid.', null]);
  assert.deepEqual(early('remove', { url: server.url }), ['Details(url, name) of removing cookie are required.', null]);
  assert.deepEqual(early('remove', { url: 'no url', name: 'a' }), ['URL is not valid.', null]);
  assert.deepEqual(await call(cookies, 'get', { url: 'no url' }), { error: 'URL is not valid', value: null });

  for (const details of [
    { domain: 'example.test' }, { domain: 'calhost' }, { name: 'a;b' }, { value: 'a\nb' }, { name: 'a=b' },
    { path: 'relative' }, { expirationDate: Infinity }, { name: '', value: '' },
  ]) {
    const answer = await call(cookies, 'set', { url: server.url, name: 'refused', value: 'v', ...details });
    assert.deepEqual(answer, { error: 'Failed to set cookies', value: null }, JSON.stringify(details));
  }
  // Addresses that carry no cookies have none to list, set or remove.
  for (const url of ['about:blank', 'file:///tmp/a', 'data:,a']) {
    assert.deepEqual(await call(cookies, 'get', { url }), { error: null, value: [] }, url);
    assert.deepEqual(await call(cookies, 'set', { url, name: 'a' }), { error: 'Failed to set cookies', value: null }, url);
    assert.deepEqual(await call(cookies, 'remove', { url, name: 'a' }), { error: null, value: null }, url);
  }
  // One that expired in 1970 is taken, and so ends at once.
  assert.deepEqual(await call(cookies, 'set', { url: server.url, name: 'old', expirationDate: 0 }), { error: null, value: null });
  assert.deepEqual((await call(cookies, 'get', {})).value, []);

  for (const [method, args, message] of [
    ['get', [{}], /Insufficient number of arguments/],
    ['get', ['url', () => {}], /Error processing argument 0/],
    ['set', [{ url: server.url }, 'callback'], /Error processing argument 1/],
    ['remove', [() => {}, () => {}], /Error processing argument 0/],
  ]) {
    assert.throws(() => cookies[method](...args), message, method);
  }
});

test('a frame of another site keeps its cookies', async (t) => {
  const framed = await serve(t, (request, response) => {
    if (request.url === '/set') response.setHeader('Set-Cookie', 'framed=1; Max-Age=60');
    response.end();
  });
  const { page, cookies } = await openSite(t);
  // The frame's address is 127.0.0.1, the page's localhost: two sites.
  await evaluate(page, (url) => new Promise((resolve) => {
    const frame = Object.assign(document.createElement('iframe'), { src: url, onload: resolve });
    document.body.append(frame);
  }), `http://127.0.0.1:${framed.port}/set`);
  const { value } = await call(cookies, 'get', { url: `http://127.0.0.1:${framed.port}` });
  assert.deepEqual(names(value), ['framed']);
});

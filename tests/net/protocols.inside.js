'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const { test } = require('node:test');

const { protocol } = require('vantorin');

const { BUILD, Sandbox, until } = require('../support/sandbox');
const { bodyText, evaluate, load, onApp, openPage } = require('./pages');
const { freePort, greet, makeCertificate, serve } = require('./peers');

let lastScheme = 0;

// Calls `method` of the protocol object with its completion, and answers what that gets: null or an error's text.
const complete = (method, ...args) =>
  new Promise((resolve) => protocol[method](...args, (error) => resolve(error && error.message)));

const isHandled = (scheme) => new Promise((resolve) => protocol.isProtocolHandled(scheme, resolve));

// Registers a new scheme for the test, and answers its name.
async function register(t, kind, handler) {
  const scheme = `test-${kind.toLowerCase()}-${++lastScheme}`;
  assert.equal(await complete(`register${kind}Protocol`, scheme, handler), null);
  t.after(() => protocol.unregisterProtocol(scheme));
  return scheme;
}

async function intercept(t, kind, scheme, handler) {
  assert.equal(await complete(`intercept${kind}Protocol`, scheme, handler), null);
  t.after(() => protocol.uninterceptProtocol(scheme));
}

// A page of the default session, the only one that the protocol object serves.
const openDefaultPage = (t) => openPage(t, { partition: '' });

// Answers "ok" if `url` loads, else the code of the failure, which may be 0.
function outcome(page, url) {
  return new Promise((resolve) => {
    const events = {
      'did-finish-load': () => finish('ok'),
      // A load that this one cuts short fails too.
      'did-fail-load': (event, code, description, failed) => failed === url && finish(code),
      'did-fail-provisional-load': (event, code, description, failed) => failed === url && finish(code),
    };
    function finish(result) {
      for (const [name, listener] of Object.entries(events)) page.off(name, listener);
      resolve(result);
    }
    for (const [name, listener] of Object.entries(events)) page.on(name, listener);
    page.loadURL(url);
  });
}

// Fetches in the page, and answers the status, the headers asked for and the body, or "failed".
const read = (page, url, names = [], init = {}) => evaluate(page, async (url, names, init) => {
  try {
    const response = await fetch(url, { cache: 'no-store', ...init });
    const bytes = new Uint8Array(await response.arrayBuffer());
    return [response.status, ...names.map((name) => response.headers.get(name)), new TextDecoder().decode(bytes)];
  } catch {
    return 'failed';
  }
}, url, names, init);

test('every change to the factory completes with null or its text', async (t) => {
  const handler = (request, callback) => callback('');
  const scheme = `test-texts-${++lastScheme}`;
  t.after(() => protocol.unregisterProtocol(scheme));
  for (const [method, args, expected] of [
    ['registerStringProtocol', ['http', handler], 'The scheme has been registred'],
    ['registerBufferProtocol', [scheme, handler], null],
    ['registerFileProtocol', [scheme, handler], 'The scheme has been registred'],
    ['interceptHttpProtocol', ['test-nobody', handler], 'The scheme has not been registred'],
    ['uninterceptProtocol', [scheme], 'The scheme has not been intercepted'],
    ['interceptStringProtocol', [scheme, handler], null],
    ['interceptBufferProtocol', [scheme, handler], 'The scheme has been intercepted'],
    ['unregisterProtocol', [scheme], null],
    ['uninterceptProtocol', [scheme], null],
    ['unregisterProtocol', [scheme], 'The scheme has not been registred'],
    // Handled by the network stack alone once out of the factory, so there is nothing to replace.
    ['unregisterProtocol', ['wss'], null],
    ['interceptStringProtocol', ['wss', handler], 'Failed to manipulate protocol factory'],
  ]) {
    assert.equal(await complete(method, ...args), expected, `${method}(${args[0]})`);
  }
  assert.deepEqual(await Promise.all(['http', 'wss', 'file', scheme, 'test-nobody'].map(isHandled)),
    [true, true, true, false, false]);
});

test('bad arguments throw before anything is done, and a completion is optional', async (t) => {
  for (const call of [
    () => protocol.registerStringProtocol(7, () => {}),
    () => protocol.registerStringProtocol('test-bad', 'handler'),
    () => protocol.isProtocolHandled('http'),
    () => protocol.registerStandardSchemes(['a', 1]),
  ]) {
    assert.throws(call, TypeError);
  }
  assert.equal(await isHandled('test-bad'), false);
  const scheme = `test-quiet-${++lastScheme}`;
  protocol.registerStringProtocol(scheme, (request, callback) => callback('quiet'), 'not a function');
  t.after(() => protocol.unregisterProtocol(scheme));
  assert.equal(await isHandled(scheme), true);
});

test('an answer that is an error code, or no answer, fails the load with it', async (t) => {
  const answers = {
    none: (callback) => callback(),
    undefined: (callback) => callback(undefined),
    function: (callback) => callback(() => {}),
    failed: (callback) => callback(-2),
    missing: (callback) => callback({ error: -6 }),
    zero: (callback) => callback(0),
    pending: (callback) => callback(-1),
    text: (callback) => callback({ error: 'no', data: 'kept' }),
  };
  const scheme = await register(t, 'String', ({ url }, callback) => answers[new URL(url).hostname](callback));
  const page = openDefaultPage(t);
  for (const [host, expected] of [
    ['none', -11], ['undefined', -11], ['function', -11], ['failed', -2], ['missing', -6], ['zero', 0],
    ['pending', -1], ['text', 'ok'],
  ]) {
    assert.equal(await outcome(page, `${scheme}://${host}/`), expected, host);
  }
});

test('a page redirected to a scheme that the factory handles goes there, and to a file or a foreign scheme fails', async (t) => {
  const scheme = await register(t, 'String', ({ url }, callback) =>
    callback({ data: `<title>${url}</title>`, mimeType: 'text/html' }));
  const server = await serve(t, (request, response) =>
    response.writeHead(302, { Location: decodeURIComponent(request.url.slice(1)) }).end());
  const page = openDefaultPage(t);
  for (const [location, expected, title] of [
    [`${scheme}://host/x`, 0, `${scheme}://host/x`],
    ['data:text/html,<title>data</title>', 0, 'data'],
    // Where a remote server could lead a page to what is on the disk.
    [`file://${__filename}`, -311],
    ['nosuchscheme://x/y', -311],
  ]) {
    const from = `${server.url}/${encodeURIComponent(location)}`;
    assert.equal(await load(page, from), expected, location);
    if (expected === 0) assert.deepEqual([page.getURL(), page.getTitle()], [location, title]);
  }
});

test('the handler sees a POST without its body, and an answer after the page has moved on is dropped', async (t) => {
  const requests = [];
  const late = [];
  const scheme = await register(t, 'String', (request, callback) => {
    requests.push(request);
    if (request.url.endsWith('/late')) return late.push(callback);
    callback({ data: '<title>page</title>', mimeType: 'text/html' });
  });
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://host/page`), 'ok');
  assert.deepEqual(await read(page, 'sent', [], { method: 'POST', body: 'abc' }), [200, '<title>page</title>']);
  assert.deepEqual(requests.at(-1), { method: 'POST', url: `${scheme}://host/sent`, referrer: `${scheme}://host/page` });

  page.loadURL(`${scheme}://host/late`);
  await until(() => late.length === 1);
  assert.equal(await outcome(page, `${scheme}://host/page`), 'ok');
  late[0]({ data: 'too late' });
  assert.throws(() => late[0]('twice'), /once/);
  assert.deepEqual(await read(page, 'again'), [200, '<title>page</title>']);
});

test('strings and buffers are served whole, open to every origin, with a type only where it is fit', async (t) => {
  const answers = {
    '/plain': 'plain',
    '/typed': { data: 'é', mimeType: 'text/plain', charset: 'utf-8' },
    '/forged': { data: 'x', mimeType: 'text/plain\r\nX-Forged: 1', charset: 'a\nb' },
    '/odd': { data: 'x', mimeType: 5 },
    '/number': 1.5,
    '/list': ['a'],
  };
  const strings = await register(t, 'String', ({ url }, callback) => callback(answers[new URL(url).pathname] ?? ''));
  const buffers = await register(t, 'Buffer', ({ url }, callback) => callback({
    '/bytes': Buffer.from([0x68, 0x69]),
    '/typed': { data: Buffer.from('<b>b</b>'), mimeType: 'text/html' },
    '/empty': Buffer.alloc(0),
    '/string': { data: 'not bytes' },
    '/text': 'not bytes',
  }[new URL(url).pathname]));
  const page = openDefaultPage(t);
  const names = ['content-type', 'access-control-allow-origin', 'x-forged'];
  let origin;
  for (const [scheme, path, expected] of [
    [strings, 'plain', [200, null, '*', null, 'plain']],
    [strings, 'typed', [200, 'text/plain', '*', null, 'é']],
    [strings, 'forged', [200, null, '*', null, 'x']],
    [strings, 'odd', [200, null, '*', null, 'x']],
    [strings, 'number', [200, null, '*', null, '']],
    [strings, 'list', [200, null, '*', null, '']],
    [buffers, 'bytes', [200, null, '*', null, 'hi']],
    [buffers, 'typed', [200, 'text/html', '*', null, '<b>b</b>']],
    [buffers, 'empty', [200, null, '*', null, '']],
    [buffers, 'string', 'failed'],
    [buffers, 'text', 'failed'],
  ]) {
    // From the same origin, which may read every header.
    if (scheme !== origin) assert.equal(await outcome(page, `${(origin = scheme)}://host/typed`), 'ok');
    assert.deepEqual(await read(page, path, names), expected, `${scheme} ${path}`);
  }
  assert.equal(await outcome(page, `${buffers}://host/string`), -11);
  // The charset reaches the page, though not through the header.
  assert.equal(await outcome(page, `${strings}://host/typed`), 'ok');
  assert.equal(await evaluate(page, () => [document.characterSet, document.body.textContent].join()), 'UTF-8,é');
});

// Writes a site with a page and its script, and packs it into "site.zarn" too.
function publish(t) {
  const sandbox = new Sandbox(t);
  sandbox.write({
    'site/index.html': '<script src="app.js"></script>',
    'site/app.js': 'document.title = "ran"',
    'site/digits.txt': '0123456789',
    'secret': 'secret',
  });
  execFileSync(`${BUILD}/out/zarn`, ['pack', 'site', 'site.zarn'], { cwd: sandbox.root });
  return sandbox;
}

test('a file scheme serves a page and its script from an archive, to the default session alone', async (t) => {
  const sandbox = publish(t);
  const answers = {
    '/empty': '', '/number': { path: 5 }, '/fraction': 1.5, '/none': sandbox.path('none'),
    '/cut': `${sandbox.path('secret')}\0.png`,
  };
  const scheme = await register(t, 'File', ({ url }, callback) => {
    const { pathname } = new URL(url);
    callback(pathname in answers ? answers[pathname] : { path: sandbox.path(`site.zarn${pathname}`) });
  });
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://app/index.html`), 'ok');
  await until(async () => (await evaluate(page, () => document.title)) === 'ran');
  assert.deepEqual(await read(page, 'digits.txt', ['access-control-allow-origin'], { headers: { Range: 'bytes=2-4' } }),
    [200, '*', '0123456789']);
  for (const [path, code] of [['/empty', -11], ['/number', -11], ['/fraction', -11], ['/none', -6], ['/cut', -6]]) {
    assert.equal(await outcome(page, `${scheme}://app${path}`), code, path);
  }
  const stranger = openPage(t);
  assert.equal(await load(stranger, `file://${sandbox.path('site/index.html')}`), 0);
  assert.deepEqual([await read(page, `${scheme}://app/app.js`), await read(stranger, `${scheme}://app/app.js`)],
    [[200, 'document.title = "ran"'], 'failed']);
});

test('a plain file keeps its range, with status 200', async (t) => {
  const sandbox = publish(t);
  const scheme = await register(t, 'File', ({ url }, callback) => callback(sandbox.path(`site${new URL(url).pathname}`)));
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://app/index.html`), 'ok');
  assert.deepEqual(await read(page, 'digits.txt', [], { headers: { Range: 'bytes=2-4' } }), [200, '234']);
});

test('intercepting file and https changes an open page, and unintercepting restores both', async (t) => {
  const sandbox = publish(t);
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `file://${sandbox.path('site/index.html')}`), 'ok');
  const secure = 'https://intercepted.invalid/data';
  const before = [await read(page, 'digits.txt'), await read(page, secure)];
  assert.deepEqual(before, [[200, '0123456789'], 'failed']);

  await intercept(t, 'String', 'file', (request, callback) => callback(`file for ${new URL(request.url).pathname}`));
  await intercept(t, 'String', 'https', (request, callback) => callback(`https for ${request.url}`));
  assert.deepEqual([await read(page, 'digits.txt'), await read(page, secure)],
    [[200, `file for ${sandbox.path('site/digits.txt')}`], [200, `https for ${secure}`]]);

  assert.deepEqual([await complete('uninterceptProtocol', 'file'), await complete('uninterceptProtocol', 'https')],
    [null, null]);
  assert.deepEqual([await read(page, 'digits.txt'), await read(page, secure)], before);
});

test('what the engine has cached is answered by an interceptor of http, and then by the server again', async (t) => {
  const server = await serve(t, (request, response) =>
    response.setHeader('Cache-Control', 'max-age=3600').end(`served ${server.seen.length}`));
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${server.url}/`), 'ok');
  const cached = () => read(page, '/cached', [], { cache: 'default' });
  assert.deepEqual([await cached(), await cached()], [[200, 'served 2'], [200, 'served 2']]);
  await intercept(t, 'String', 'http', (request, callback) => callback('intercepted'));
  assert.deepEqual(await cached(), [200, 'intercepted']);
  assert.equal(await complete('uninterceptProtocol', 'http'), null);
  assert.deepEqual(await cached(), [200, 'served 3']);
});

test('an HTTP scheme forwards what the server answers, and a refused connection fails', async (t) => {
  const big = crypto.randomBytes(20e6);
  const server = await serve(t, (request, response) => ({
    '/page': () => response.end('<title>forwarded</title>'),
    '/big': () => response.setHeader('Content-Type', 'application/octet-stream').end(big),
    '/moved': () => response.writeHead(302, { Location: '/page' }).end(),
    '/missing': () => response.writeHead(404, { 'X-Server': 'yes' }).end('not here'),
    '/empty': () => response.end(),
    '/nothing': () => response.writeHead(204).end(),
    '/method': () => response.end(request.method),
  }[request.url] ?? (() => response.end()))());
  const closed = `http://127.0.0.1:${await freePort()}/`;
  const answers = {
    '/refused': { url: closed }, '/lower': { url: `${server.url}/method`, method: 'post' },
    '/unknown': { url: `${server.url}/method`, method: 'OPTIONS' }, '/relative': { url: '/page' },
    '/text': server.url, '/forged': { url: `${server.url}/empty`, referrer: 'http://a/\r\nX-Forged: 1' },
  };
  const scheme = await register(t, 'Http', ({ url }, callback) => {
    const { pathname } = new URL(url);
    callback(answers[pathname] ?? { url: `${server.url}${pathname}` });
  });
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://host/page`), 'ok');
  const digest = await evaluate(page, async () => {
    const bytes = await (await fetch('big')).arrayBuffer();
    return [bytes.byteLength, [...new Uint8Array(await crypto.subtle.digest('SHA-1', bytes))]];
  });
  assert.deepEqual(digest, [big.length, [...crypto.createHash('sha1').update(big).digest()]]);
  for (const [path, expected] of [
    ['moved', [200, null, '<title>forwarded</title>']],
    ['missing', [404, 'yes', 'not here']],
    ['empty', [200, null, '']],
    ['nothing', [204, null, '']],
    ['lower', [200, null, 'POST']],
    ['unknown', [200, null, 'GET']],
    ['refused', 'failed'],
  ]) {
    assert.deepEqual(await read(page, path, ['x-server']), expected, path);
  }
  const seen = server.seen.map((request) => request.url);
  assert.ok(seen.includes('/moved') && seen.filter((url) => url === '/page').length === 2, seen.join());
  for (const [path, code] of [['refused', -102], ['relative', -300], ['text', -11]]) {
    assert.equal(await outcome(page, `${scheme}://host/${path}`), code, path);
  }
  assert.equal(await outcome(page, `${scheme}://host/page`), 'ok');
  assert.deepEqual(await read(page, 'missing', ['access-control-allow-origin']), [404, null, 'not here']);
  await read(page, 'forged');
  assert.deepEqual([server.seen.at(-1).headers.referer, server.seen.at(-1).headers['x-forged']],
    [`${scheme}://host/page`, undefined]);
});

test('a forwarded request carries the default session\'s cookies, but not in a fresh session', async (t) => {
  const server = await serve(t, (request, response) => {
    if (request.url === '/set') response.setHeader('Set-Cookie', 'flavour=oat; Max-Age=60');
    response.end(request.headers.cookie ?? 'none');
  });
  const scheme = await register(t, 'Http', ({ url }, callback) => {
    const { pathname } = new URL(url);
    callback({ url: `${server.url}${pathname.replace('-fresh', '')}`, session: pathname.endsWith('-fresh') ? null : {} });
  });
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://host/set`), 'ok');
  assert.deepEqual([await read(page, 'echo'), await read(page, 'echo-fresh')],
    [[200, 'flavour=oat'], [200, 'none']]);

  // Nor does the page's own Cookie header reach a fresh session.
  assert.equal(await outcome(page, `${server.url}/set`), 'ok');
  await intercept(t, 'Http', 'http', (request, callback) => callback({ url: `${server.url}/echo`, session: null }));
  assert.deepEqual(await read(page, '/anything'), [200, 'none']);
});

test('a forwarded request asks "certificate-error" for its page, and one in a fresh session asks nobody', async (t) => {
  const server = await serve(t, greet, makeCertificate(new Sandbox(t), 'Self Signed'));
  const scheme = await register(t, 'Http', ({ url }, callback) =>
    callback({ url: `${server.url}/secure`, ...(url.endsWith('/fresh') && { session: null }) }));
  // null lets the default answer stand.
  let allow = null;
  const errors = onApp(t, 'certificate-error', (event, source, url, error, certificate, answer) => {
    if (allow === null) return;
    event.preventDefault();
    answer(allow);
  });
  const page = openDefaultPage(t);
  for (const [path, answer, expected, asked] of [
    ['unanswered', null, -202, 1], ['refused', false, -202, 1], ['allowed', true, 'ok', 1], ['fresh', true, -202, 0],
  ]) {
    allow = answer;
    assert.equal(await outcome(page, `${scheme}://host/${path}`), expected, path);
    const questions = errors.splice(0);
    assert.equal(questions.length, asked, path);
    if (asked) {
      const [source, url, error] = questions[0];
      assert.deepEqual([source === page, url, error], [true, `${server.url}/secure`, 'net::ERR_CERT_AUTHORITY_INVALID']);
    }
  }
  assert.equal(server.seen.length, 1);
  await outcome(page, `${scheme}://host/allowed`);
  assert.equal(await bodyText(page), 'hello');
});

test('a forwarded 401 reaches the page as it is, and a login for it goes on to the same server only', async (t) => {
  const guard = (request, response) => {
    if (request.headers.authorization === `Basic ${btoa('ann:secret')}`) response.end('inside');
    else response.writeHead(401, { 'WWW-Authenticate': 'Basic realm="The vault"' }).end('outside');
  };
  const [server, other] = [await serve(t, guard), await serve(t, guard)];
  // Each URL gets one answer; a second challenge is refused by default.
  const answered = new Set();
  const logins = onApp(t, 'login', (event, source, request, info, answer) => {
    if (answered.has(request.url)) return;
    answered.add(request.url);
    event.preventDefault();
    answer('ann', 'secret');
  });
  const scheme = await register(t, 'Http', (request, callback) => callback({ url: `${server.url}/vault` }));
  const page = openDefaultPage(t);
  assert.equal(await outcome(page, `${scheme}://host/vault`), 'ok');
  assert.deepEqual([await bodyText(page), logins.length], ['outside', 0]);

  // Through the gateway the engine hears the challenge itself, and asks again with the login.
  await intercept(t, 'Http', 'http', ({ url }, callback) =>
    callback({ url: url.endsWith('/other') ? `${other.url}/other` : url, session: null }));
  for (const [path, body, asked] of [['same', 'inside', 1], ['other', 'outside', 2]]) {
    assert.equal(await outcome(page, `${server.url}/${path}`), 'ok', path);
    assert.deepEqual([await bodyText(page), logins.length], [body, asked], path);
    assert.equal(logins.splice(0).every(([source]) => source === page), true);
  }
  assert.deepEqual(other.seen.map((request) => request.headers.authorization), [undefined, undefined]);
});

test('renderers started after the standard schemes are named get them, until the list is emptied', async (t) => {
  const site = await serve(t);
  const switchOf = async () => {
    const page = openPage(t, { nodeIntegration: true });
    assert.equal(await load(page, site.url), 0);
    return evaluate(page, () => process.argv.filter((arg) => arg.startsWith('--register-standard-schemes')));
  };
  protocol.registerStandardSchemes(['test-one', 'test-two']);
  assert.deepEqual(await switchOf(), ['--register-standard-schemes=test-one,test-two']);
  protocol.registerStandardSchemes([]);
  assert.deepEqual(await switchOf(), []);
});

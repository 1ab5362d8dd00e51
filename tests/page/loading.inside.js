'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { evaluate, openPage } = require('../net/pages');
const { until } = require('../support/sandbox');
const { next, record, redirectTo, serve, visit } = require('./site');

const PROGRESS = ['did-start-loading', 'navigation-entry-commited', 'did-navigate-to-different-page', 'dom-ready',
  'did-frame-finish-load', 'did-finish-load', 'did-fail-provisional-load', 'did-fail-load', 'did-stop-loading'];

const never = () => {};

test('a load with a redirect and an iframe gives its events in order', async (t) => {
  const site = await serve(t, {
    '/old': (request, response) => response.writeHead(302, { Location: '/new', 'X-Own': 'redirect' }).end(),
    '/new': (request, response) =>
      response.setHeader('X-Tag', 'a').setHeader('X-Multi', ['v1', 'v2']).end('<iframe src="/moved"></iframe>'),
    // Held back, so that the order is certain.
    '/moved': (...args) => parsed.then(() => redirectTo('/frame')(...args)),
  });
  const page = openPage(t);
  const parsed = next(page, 'dom-ready');
  const progress = record(page, [...PROGRESS, 'will-navigate']);
  const traffic = record(page, ['did-get-redirect-request', 'did-get-response-details']);
  await visit(page, site.url('/old'), { httpReferrer: 'http://referrer.test/' });

  assert.deepEqual(progress, [
    ['did-start-loading'],
    ['navigation-entry-commited', site.url('/new'), false, false],
    ['did-navigate-to-different-page'],
    ['dom-ready'],
    ['did-frame-finish-load', false],
    ['did-frame-finish-load', true],
    ['did-finish-load'],
    ['did-stop-loading'],
  ]);
  const headers = traffic.map((event) => event.pop());
  assert.deepEqual(traffic, [
    ['did-get-redirect-request', site.url('/old'), site.url('/new'), true, 302, 'GET', 'http://referrer.test/'],
    ['did-get-response-details', false, site.url('/new'), site.url('/old'), 200, 'GET', 'http://referrer.test/'],
    ['did-get-redirect-request', site.url('/moved'), site.url('/frame'), false, 302, 'GET', site.url('/new')],
    ['did-get-response-details', false, site.url('/frame'), site.url('/moved'), 200, 'GET', site.url('/new')],
  ]);
  // As the server sent them: a redirect's own, and each line of a name.
  assert.deepEqual([headers[0].location, headers[0]['x-own'], headers[1]['x-tag'], headers[1]['x-multi']],
    [['/new'], ['redirect'], ['a'], ['v1', 'v2']]);
  assert.equal(page.getURL(), site.url('/new'));
});

test('loadURL sends its referrer, agent and extra headers, and ignores options of the wrong type', async (t) => {
  const site = await serve(t);
  const [page, sibling, stranger] = [openPage(t, { partition: 'agents' }), openPage(t, { partition: 'agents' }), openPage(t)];
  const sent = () => ['referer', 'user-agent', 'x-one', 'x-two'].map((name) => site.requests.at(-1).headers[name]);
  const agents = async (other) => [other.getUserAgent(), await evaluate(other, () => navigator.userAgent)];

  await visit(sibling, site.url('/'));
  const original = await agents(sibling);
  const extraHeaders = 'X-One: 1\r\nno colon\nbad name: 3\nX-Two: b: c';
  await visit(page, site.url('/a'), { httpReferrer: 'http://referrer.test/x', userAgent: 'Agent/1', extraHeaders });
  assert.deepEqual(sent(), ['http://referrer.test/x', 'Agent/1', '1', 'b: c']);
  assert.deepEqual(await agents(page), ['Agent/1', 'Agent/1']);

  await visit(page, site.url('/b'), { httpReferrer: 1, userAgent: 2, extraHeaders: 3 });
  assert.deepEqual(sent(), [undefined, 'Agent/1', undefined, undefined]);

  // The whole session sends the new agent, but keeps its languages, and other pages keep their own script agent.
  await visit(sibling, site.url('/c'));
  assert.deepEqual([site.requests.at(-1).headers['user-agent'], await agents(sibling)], ['Agent/1', original]);
  assert.deepEqual(site.requests.slice(-3).map(({ headers }) => headers['accept-language']), Array(3).fill('en-US'));
  await visit(stranger, site.url('/d'));
  assert.equal(site.requests.at(-1).headers['user-agent'], original[1]);
});

test('a load that cannot begin fails provisionally, with a network error code, and commits nothing', async (t) => {
  const closed = await serve(t);
  closed.close();
  const site = await serve(t);
  const page = openPage(t);
  await visit(page, site.url('/before'));
  const progress = record(page, PROGRESS);
  for (const [url, code, description] of [
    ['no scheme', -300, 'ERR_INVALID_URL'],
    [closed.url(), -102, 'ERR_CONNECTION_REFUSED'],
    ['file:///no/such/file', -6, 'ERR_FILE_NOT_FOUND'],
    ['http://127.0.0.1:25/', -312, 'ERR_UNSAFE_PORT'],
    // Handed to the desktop, as a scheme that nothing here handles is.
    ['nosuchscheme://x/y', -3, 'ERR_ABORTED'],
  ]) {
    await visit(page, url);
    assert.deepEqual(progress.splice(0), [
      ['did-start-loading'], ['did-fail-provisional-load', code, description, url], ['did-stop-loading'],
    ], url);
    assert.equal(page.getURL(), site.url('/before'), url);
  }
});

test('"did-fail-load" stands in when nobody listens for provisional failures, as for that of an iframe', async (t) => {
  const closed = await serve(t);
  closed.close();
  const site = await serve(t, { '/': `<iframe src="${closed.url()}"></iframe><img src="${closed.url('/image')}">` });
  const page = openPage(t);
  const outcomes = record(page, ['did-fail-load', 'did-finish-load']);
  await Promise.all([next(page, 'did-fail-load'), visit(page, site.url())]);
  assert.deepEqual(outcomes.sort(), [['did-fail-load', -102, 'ERR_CONNECTION_REFUSED', closed.url()], ['did-finish-load']]);
});

test('stop aborts a load, before the response or after it', async (t) => {
  const site = await serve(t, { '/silent': never, '/endless': (request, response) => response.write(' '.repeat(4096)) });
  const page = openPage(t);
  const outcomes = record(page, ['did-fail-provisional-load', 'did-fail-load', 'did-finish-load']);
  for (const [path, stage, isWaiting, failure] of [
    ['/silent', 'did-start-loading', true, 'did-fail-provisional-load'],
    ['/endless', 'did-navigate-to-different-page', false, 'did-fail-load'],
  ]) {
    await next(page, stage, () => page.loadURL(site.url(path)));
    assert.deepEqual([page.isLoading(), page.isWaitingForResponse()], [true, isWaiting]);
    await next(page, 'did-stop-loading', () => page.stop());
    assert.deepEqual(outcomes.splice(0), [[failure, -3, 'ERR_ABORTED', site.url(path)]]);
    assert.deepEqual([page.isLoading(), page.isWaitingForResponse()], [false, false]);
  }
});

test('a file comes through no socket, and goes by its name while it has no title', async (t) => {
  fs.writeFileSync('no title.html', '<p>');
  const url = `file://${process.cwd()}/no%20title.html`;
  const page = openPage(t);
  const titles = record(page, ['-page-title-updated']);
  const response = next(page, 'did-get-response-details');
  await visit(page, 'data:text/html,<title>First</title>');
  assert.equal((await response)[0], true);

  const [fileResponse] = await Promise.all([next(page, 'did-get-response-details'), visit(page, url)]);
  assert.deepEqual(fileResponse.slice(0, 3), [true, url, url]);
  assert.equal(page.getTitle(), 'no title.html');
  for (const title of ['Sécond', '']) {
    await next(page, '-page-title-updated', () => page.executeJavaScript(`document.title = '${title}'`));
  }
  assert.deepEqual(titles.map((event) => event.slice(1)), [['First', true], ['Sécond', true], ['no title.html', false]]);
});

test('favicons are reported sorted and once each, and again when they change', async (t) => {
  const links = [['icon', '/b'], ['shortcut ICON', '/a'], ['icon', 'b'], ['apple-touch-icon', '/c'], ['icon', 'http://']];
  const site = await serve(t, { '/': links.map(([rel, href]) => `<link rel="${rel}" href="${href}">`).join('') });
  const page = openPage(t);
  const icons = (action) => next(page, 'page-favicon-updated', action);
  assert.deepEqual(await icons(() => page.loadURL(site.url())), [[site.url('/a'), site.url('/b')]]);
  assert.deepEqual(await icons(() => page.executeJavaScript('document.head.children[1].href = "/z"')),
    [[site.url('/b'), site.url('/z')]]);
});

test('any listener may destroy the page', async (t) => {
  const site = await serve(t, {
    '/old': redirectTo('/'),
    '/': '<title>T</title><iframe src="/frame"></iframe><script>onload = () => setTimeout(open)</script>',
  });
  const names = [...PROGRESS.filter((name) => !name.includes('fail')),
    'did-get-redirect-request', 'did-get-response-details', '-page-title-updated', 'new-window'];
  for (const name of names) {
    const page = openPage(t, { partition: 'destroyed' });
    page.on(name, () => page.destroy());
    page.loadURL(site.url('/old'));
    await until(() => page.isDestroyed());
  }
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate, openPage } = require('../net/pages');
const { until } = require('../support/sandbox');
const { next, record, redirectTo, serve, visit } = require('./site');

const run = (page, code) => () => page.executeJavaScript(code, true);

test('"will-navigate" is for the GETs with which a page leaves its own main document', async (t) => {
  const site = await serve(t, {
    '/': '<iframe src="/frame"></iframe><form method="post" action="/posted"></form>',
    '/old': redirectTo('/new'),
  });
  const page = openPage(t);
  const asked = record(page, ['will-navigate']);
  page.loadURL(site.url('/superseded'));
  await next(page, 'did-finish-load', () => page.loadURL(site.url()));

  for (const [code, outcome, paths] of [
    ['frames[0].location = "/other"', 'did-frame-finish-load', []],
    ['location = "#part"', 'navigation-entry-commited', []],
    ['document.forms[0].submit()', 'did-finish-load', []],
    ['location = "/old"', 'did-finish-load', ['/old']],
    ['location.reload()', 'did-finish-load', ['/new']],
    ['location = "/"', 'did-finish-load', ['/']],
    ['frames[0].eval("top.location = \'/from-frame\'")', 'did-finish-load', ['/from-frame']],
    ['history.back()', 'did-finish-load', []],
  ]) {
    await next(page, outcome, run(page, code));
    assert.deepEqual(asked.splice(0).map(([, url]) => url), paths.map(site.url), code);
  }
});

test('a prevented navigation leaves no trace on the page or at the server', async (t) => {
  let finishFetch;
  const site = await serve(t, { '/slow': (request, response) => finishFetch.then(() => response.end('complete')) });
  const page = openPage(t);
  await visit(page, site.url());
  const progress = record(page, ['did-start-loading', 'did-fail-provisional-load']);
  page.on('will-navigate', (event) => event.preventDefault());
  finishFetch = next(page, 'will-navigate');

  assert.deepEqual(await evaluate(page, async () => {
    let unloading = false;
    onbeforeunload = () => void (unloading = true);
    const pending = fetch('/slow');
    location = '/forbidden';
    return [await (await pending).text(), unloading];
  }), ['complete', false]);
  assert.deepEqual([progress, page.getURL()], [[], site.url()]);
  assert.deepEqual(site.requests.map((request) => request.url), ['/', '/slow']);
});

test('a load that the page vetoes, or a javascript: URL, leaves the page at rest', async (t) => {
  const site = await serve(t);
  const page = openPage(t);
  await visit(page, site.url());
  await next(page, '-page-title-updated', () => page.loadURL('javascript:void(document.title = "Ran")'));
  assert.deepEqual([page.getTitle(), page.isLoading(), page.getURL()], ['Ran', false, site.url()]);

  await next(page, 'activate', run(page, 'onbeforeunload = () => "false"; focus()'));
  page.loadURL(site.url('/vetoed'));
  assert.deepEqual([page.isLoading(), page.getURL()], [true, site.url('/vetoed')]);
  await until(() => !page.isLoading());
  assert.equal(page.getURL(), site.url());
});

test('window.open and targeted links raise "new-window", and open nothing', async (t) => {
  const site = await serve(t, { '/': '<a href="/link" target="pane"></a><iframe name="inner"></iframe>' });
  const page = openPage(t);
  await visit(page, site.url());
  for (const [code, url, name] of [
    ['opened = open("/popup", "näme", "width=100")', site.url('/popup'), 'näme'],
    ['open("/framed", "inner"); open()', 'about:blank', ''],
    ['document.links[0].click()', site.url('/link'), 'pane'],
  ]) {
    assert.deepEqual(await next(page, 'new-window', () => page.executeJavaScript(code)), [url, name, 'foreground-tab']);
  }
  assert.equal(await evaluate(page, () => opened), null);
  assert.ok(!site.requests.some(({ url }) => url === '/popup' || url === '/link'));
});

test('one history spans loadURL calls and the entries that a page makes', async (t) => {
  const site = await serve(t);
  const page = openPage(t);
  const entries = record(page, ['navigation-entry-commited']);
  const documents = record(page, ['did-navigate-to-different-page']);
  const id = page.getId();

  for (const [action, path, isInPage, didReplace] of [
    [() => page.loadURL(site.url('/a')), '/a', false, false],
    [() => page.loadURL(site.url('/b')), '/b', false, false],
    [() => page.executeJavaScript('history.pushState(null, "", "/pushed")'), '/pushed', true, false],
    [run(page, 'history.replaceState(null, "", "/c")'), '/c', true, true],
    [() => page.loadURL(site.url('/c#part')), '/c#part', true, false],
    [() => page.goBack(), '/c', true, false],
    [run(page, 'history.back()'), '/b', true, false],
    [() => page.goBack(), '/a', false, false],
    [() => [page.goBack(), page.goToOffset(9), page.goForward()], '/b', false, false],
    [run(page, 'history.back()'), '/a', false, false],
    [() => page.goToOffset(2), '/c', false, false],
    [run(page, 'location.replace("/d")'), '/d', false, true],
  ]) {
    await next(page, isInPage ? 'navigation-entry-commited' : 'did-stop-loading', action);
    assert.deepEqual(entries.splice(0), [['navigation-entry-commited', site.url(path), isInPage, didReplace]]);
    assert.deepEqual([documents.splice(0).length, page.getURL()], [isInPage ? 0 : 1, site.url(path)]);
  }
  assert.equal(page.getId(), id);
  assert.throws(() => page.goToOffset('1'), { message: 'Error processing argument 0.' });
});

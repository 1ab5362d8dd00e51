'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { evaluate, openPage } = require('../net/pages');
const { next, record, serve, visit } = require('./site');

// The process ids of this application's renderers.
function renderers() {
  return fs.readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8').split(' ').filter(Boolean).map(Number)
    .filter((pid) => fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer'));
}

test('a crash in mid-load stops the load, spares other pages, and is over with the next load', async (t) => {
  const site = await serve(t, { '/silent': () => {} });
  const [page, other] = [openPage(t), openPage(t)];
  // The application may hold one more, started ahead for the default session.
  const others = renderers();
  await visit(page, site.url('/first'));
  const [pid] = renderers().filter((renderer) => !others.includes(renderer));
  await visit(other, site.url('/other'));
  assert.deepEqual([page.equal(page), page.equal(other)], [true, false]);

  const id = page.getId();
  await next(page, 'did-start-loading', () => page.loadURL(site.url('/silent')));
  const events = record(page, ['did-stop-loading', 'did-finish-load', 'crashed', '-page-title-updated']);
  await next(page, 'crashed', () => process.kill(pid, 'SIGKILL'));
  assert.equal(await evaluate(other, () => location.pathname), '/other');
  assert.deepEqual(events, [['did-stop-loading'], ['crashed']]);
  assert.deepEqual([page.isCrashed(), page.isLoading(), other.isCrashed()], [true, false, false]);
  assert.equal(page.getURL(), site.url('/first'));

  const deleted = next(page, 'render-view-deleted');
  await visit(page, site.url('/second'));
  assert.deepEqual([await deleted, page.isCrashed()], [[id], false]);
  assert.notEqual(page.getId(), id);
  await next(page, 'did-stop-loading', () => page.goBack());
  assert.equal(page.getTitle(), '/first');
});

test('loadURL replaces a renderer that hangs, without a crash', async (t) => {
  const site = await serve(t);
  const page = openPage(t);
  await visit(page, site.url('/first'));
  const events = record(page, ['crashed', 'will-navigate', 'did-fail-load']);
  const id = page.getId();
  await next(page, 'activate', () => page.executeJavaScript('focus(); for (;;);'));
  await visit(page, site.url('/second'));
  assert.equal(await evaluate(page, () => location.pathname), '/second');
  assert.deepEqual(events, []);
  assert.notEqual(page.getId(), id);
});

test('only a guest reports its console, and its own destruction', async (t) => {
  const site = await serve(t, { '/': '<script>{\nconsole.log("é");\nconsole.warn("w");\nconsole.error("e")}</script>' });
  for (const [isGuest, partition] of [[true, 'persist:guest'], [true, 'guest'], [false, '']]) {
    const page = openPage(t, { isGuest, partition });
    const events = record(page, ['console-message', 'render-view-deleted', 'destroyed']);
    process.once('ULVO_BROWSER_RELEASE_RENDER_VIEW', (id) => events.push(['released', id]));
    await visit(page, site.url());
    await evaluate(page, () => {});
    const id = page.getId();
    assert.equal(page.isGuest(), isGuest);
    page.destroy();
    assert.deepEqual(events, !isGuest ? [] : [
      ['console-message', 0, 'é', 2, site.url()],
      ['console-message', 1, 'w', 3, site.url()],
      ['console-message', 2, 'e', 4, site.url()],
      ['render-view-deleted', id], ['released', id], ['destroyed'],
    ]);
  }
});

// Pages' notifications in dunst, driven with dunstctl, with and without Node.js in the page.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');
const { app, protocol } = require('vantorin');

const { evaluate, load, openPage } = require('../net/pages');
const { draw } = require('../support/pictures');
const { BUILD, until } = require('../support/sandbox');
const { run } = require('../support/windows');

const RED = draw('png', '32x32 #FF0000');
fs.mkdirSync('site');
fs.writeFileSync('site/red.png', RED);
fs.writeFileSync('site/page.html', '<!doctype html><title>archived</title>');
execFileSync(path.join(BUILD, 'out/zarn'), ['pack', 'site', 'site.zarn']);
// One server reads bodies as markup, and the other as plain text.
fs.writeFileSync('markup.dunstrc', '[global]\n  markup = full\n  max_icon_size = 32\n');
fs.writeFileSync('plain.dunstrc', '[global]\n  markup = no\n');

const dunstctl = (...args) => run('dunstctl', ...args);
const displayed = async () => Number(await dunstctl('count', 'displayed'));
// The latest first.
const history = async () => JSON.parse(await dunstctl('history')).data[0];

async function startDunst(t, config) {
  const child = spawn('dunst', ['-config', path.resolve(config)], { stdio: 'ignore' });
  const ended = once(child, 'exit');
  t.after(async () => {
    if (child.exitCode === null && child.signalCode === null) {
      child.kill('SIGKILL');
      await ended;
    }
  });
  await until(() => dunstctl('count', 'displayed').then(() => true, () => false));
  return child;
}

// How many pixels of dunst's window are the icon's red.
async function redPixels() {
  const window = await run('xdotool', 'search', '--onlyvisible', '--class', 'Dunst').catch(() => '');
  if (!window) return 0;
  return Number(await run('bash', '-c',
    `import -window ${window.split('\n')[0]} png:- | convert - -fill black +opaque '#FF0000' -format '%[fx:int(mean.r*w*h)]' info:`));
}

let lastScheme = 0;

// A page that serves itself and its icon from a scheme of the application.
async function openSchemePage(t, preferences) {
  const scheme = `notify-${++lastScheme}`;
  const files = { '/page.html': ['text/html', '<!doctype html><title>served</title>'], '/red.png': ['image/png', RED] };
  await new Promise((resolve) => protocol.registerBufferProtocol(scheme, (request, callback) => {
    const [mimeType, data] = files[new URL(request.url).pathname];
    callback({ mimeType, data: Buffer.from(data) });
  }, resolve));
  t.after(() => protocol.unregisterProtocol(scheme));
  const page = openPage(t, { partition: '', ...preferences });
  assert.equal(await load(page, `${scheme}://site/page.html`), 0);
  return page;
}

// A page from inside an archive, with Node.js.
async function openArchivedPage(t) {
  const page = openPage(t, { nodeIntegration: true });
  assert.equal(await load(page, pathToFileURL(path.resolve('site.zarn/page.html')).href), 0);
  return page;
}

const kinds = [['without Node.js, from a scheme', (t) => openSchemePage(t, {})], ['with Node.js, from an archive', openArchivedPage]];

// Shows a notification in the page, which logs its events under its title, and answers once it has shown or failed.
const notify = (page, title, options = {}) => evaluate(page, (title, options) => new Promise((resolve) => {
  window.log ??= [];
  window.shown ??= {};
  const notification = new Notification(title, options);
  shown[title] = notification;
  for (const type of ['show', 'click', 'close', 'error']) {
    notification.addEventListener(type, () => log.push(`${title}: ${type}`));
  }
  notification.onshow = () => resolve('show');
  notification.onerror = () => resolve('error');
}), title, options);

// The events logged so far, once there are `count` of them.
const pageLog = (page, count = 0) =>
  evaluate(page, (count) => (window.log.length >= count ? window.log.splice(0) : null), count);

for (const [kind, open] of kinds) {
  test(`${kind}, a notification shows with its icon and a literal body; click, dismissal and close() reach the page`, async (t) => {
    await startDunst(t, 'markup.dunstrc');
    const page = await open(t);
    assert.deepEqual(await evaluate(page, async () => [Notification.permission, await Notification.requestPermission()]),
      ['granted', 'granted']);

    assert.equal(await notify(page, 'Title <b>&', { body: 'Body <b>&', icon: 'red.png' }), 'show');
    assert.equal(await until(async () => (await redPixels()) >= 1000 && 'red'), 'red');
    // A click takes it down, with no close event.
    await dunstctl('action');
    await until(async () => (await displayed()) === 0);
    const [clicked] = await history();
    assert.deepEqual([clicked.appname.data, clicked.summary.data, clicked.body.data],
      [app.getName(), 'Title <b>&', 'Body &lt;b&gt;&amp;']);
    assert.deepEqual(await until(() => pageLog(page, 2)), ['Title <b>&: show', 'Title <b>&: click']);

    assert.equal(await notify(page, 'Dismissed'), 'show');
    await dunstctl('close');
    assert.deepEqual(await until(() => pageLog(page, 2)), ['Dismissed: show', 'Dismissed: close']);

    assert.equal(await notify(page, 'Closed'), 'show');
    await evaluate(page, () => shown.Closed.close());
    assert.deepEqual(await until(() => pageLog(page, 2)), ['Closed: show', 'Closed: close']);
    assert.equal(await displayed(), 0);
  });
}

test('a tag replaces the notification before it, several show at once, and a page that goes takes its own down', async (t) => {
  await startDunst(t, 'plain.dunstrc');
  const page = openPage(t);
  const other = openPage(t);
  for (const each of [page, other]) assert.equal(await load(each, 'data:text/html,<title>blank</title>'), 0);

  assert.equal(await notify(page, 'First', { tag: 'news', body: 'Plain <i>text</i> &' }), 'show');
  assert.equal(await notify(page, 'Second', { tag: 'news' }), 'show');
  assert.equal(await notify(page, 'Third'), 'show');
  assert.equal(await notify(other, 'Elsewhere'), 'show');
  assert.deepEqual(await pageLog(page), ['First: show', 'First: close', 'Second: show', 'Third: show']);
  await until(async () => (await displayed()) === 3);

  page.destroy();
  await until(async () => (await displayed()) === 1);
  const closed = await history();
  assert.deepEqual(closed.map(({ summary }) => summary.data).sort(), ['First', 'Second', 'Third']);
  assert.equal(closed.find(({ summary }) => summary.data === 'First').body.data, 'Plain <i>text</i> &');
});

test('without a server, or with one that does not answer, showing fails with "error" and the page goes on', async (t) => {
  const page = openPage(t);
  assert.equal(await load(page, 'data:text/html,<title>blank</title>'), 0);
  assert.equal(await notify(page, 'Nobody'), 'error');

  const dunst = await startDunst(t, 'plain.dunstrc');
  dunst.kill('SIGSTOP');
  t.after(() => dunst.kill('SIGCONT'));
  const started = Date.now();
  assert.equal(await notify(page, 'Stuck'), 'error');
  assert.ok(Date.now() - started < 12000);
  assert.deepEqual(await pageLog(page), ['Nobody: error', 'Stuck: error']);
  assert.equal(await evaluate(page, () => document.title.length > 0), true);
});

test('the constructor checks its arguments as the web does', async (t) => {
  const page = openPage(t);
  assert.equal(await load(page, 'data:text/html,<title>blank</title>'), 0);
  const outcomes = await evaluate(page, () => {
    const attempt = (make) => {
      try {
        return make();
      } catch (error) {
        return error.name;
      }
    };
    const plain = new Notification(5, { dir: 'rtl', icon: 'http://[::1]:1/x.png', data: { n: [1] }, silent: true });
    plain.onclick = () => {};
    return [
      attempt(() => new Notification()),
      attempt(() => Notification('x')),
      attempt(() => new Notification('x', { dir: 'up' })),
      attempt(() => new Notification('x', { icon: 'http://[' })),
      attempt(() => new Notification('x', 5)),
      attempt(() => new Notification('x', { data: () => {} })),
      [plain.title, plain.dir, plain.icon, plain.data, plain.silent, plain.tag, typeof plain.onclick, plain.onshow],
      String(plain),
    ];
  });
  assert.deepEqual(outcomes, ['TypeError', 'TypeError', 'TypeError', 'TypeError', 'TypeError', 'DataCloneError',
    ['5', 'rtl', 'http://[::1]:1/x.png', { n: [1] }, true, '', 'function', null], '[object Notification]']);
});

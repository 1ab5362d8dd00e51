'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { ask, withAnswers } = require('../support/answers');
const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

const FILE_MANAGER = ['org.freedesktop.FileManager1', '/org/freedesktop/FileManager1'];
const HANDLED = ['x-scheme-handler/demo', 'text/plain', 'inode/directory'];

// Answers each line of its input, a call of a shell method, with the result.
function mainScript() {
  const { shell } = require('vantorin');
  answerLines((line) => {
    const [method, ...args] = JSON.parse(line);
    return JSON.stringify(shell[method](...args) ?? null);
  });
}

// A desktop with one handler, which notes its working folder and its arguments.
async function setUp(t, files = { 'index.js': withAnswers(mainScript) }) {
  const desktop = await Desktop.open(t);
  desktop.write({
    'handler.js': () => require('fs').appendFileSync(
      `${__dirname}/launches`, `${JSON.stringify([process.cwd(), ...process.argv.slice(2)])}\n`),
    'home/.local/share/applications/handler.desktop':
      `[Desktop Entry]\nType=Application\nName=Handler\nExec=${process.execPath} ${desktop.path('handler.js')} %u\n`,
    'home/.config/mimeapps.list':
      `[Default Applications]\n${HANDLED.map((type) => `${type}=handler.desktop\n`).join('')}`,
    'home/notes/a b.txt': 'text',
  });
  const app = desktop.launch(files, { args: ['--enable-logging'] });
  let launches = 0;
  return {
    desktop,
    app,
    note: desktop.path('home/notes/a b.txt'),
    call: async (...request) => JSON.parse(await ask(app, JSON.stringify(request))),
    async nextLaunch() {
      const index = launches++;
      return JSON.parse(await until(() => fs.readFileSync(desktop.path('launches'), 'utf8').split('\n')[index]));
    },
  };
}

test('a URL reaches its handler as one argument, unless it is invalid or too long', async (t) => {
  const { call, nextLaunch, note } = await setUp(t);
  const ofLength = (length) => 'demo:'.padEnd(length, 'a');
  for (const url of [ofLength(2047), 'nobody:handles', 'no url', '', 'file:///missing.txt', 'file:///a%00b']) {
    assert.equal(await call('openExternal', url), false, url);
  }
  const handed = [['demo:"a" \'b\' $(touch x); `y` %u'], [ofLength(2046)], ['demo:a\0b', 'demo:a%00b']];
  for (const [url, argument = url] of handed) {
    assert.equal(await call('openExternal', url), true);
    assert.deepEqual((await nextLaunch()).slice(1), [argument]);
  }
  assert.equal(await call('openExternal', `file://${note}`), true);
  assert.deepEqual((await nextLaunch()).slice(1), [note]);
});

test('a page opens a URL too', async (t) => {
  const { nextLaunch } = await setUp(t, {
    'index.html': `<script>require('vantorin').shell.openExternal('demo:page')</script>`,
    'index.js': () => {
      const { app, BrowserWindow } = require('vantorin');
      app.on('ready', () => new BrowserWindow({}).loadURL(`file://${__dirname}/index.html`));
    },
  });
  assert.deepEqual((await nextLaunch()).slice(1), ['demo:page']);
});

test("a link to a scheme that only the desktop handles reaches that scheme's handler, escaped", async (t) => {
  const { nextLaunch } = await setUp(t, {
    'index.html': `<a id=link href='demo:link "x" y'>link</a><script>link.click()</script>`,
    'index.js': () => {
      const { app, BrowserWindow } = require('vantorin');
      app.on('ready', () => new BrowserWindow({}).loadURL(`file://${__dirname}/index.html`));
    },
  });
  assert.deepEqual((await nextLaunch()).slice(1), ['demo:link%20%22x%22%20y']);
});

test('an item opens in its own folder, and without a handler the user is asked for one', async (t) => {
  const { call, desktop, nextLaunch, note } = await setUp(t);
  for (const path of [null, '', 'missing.txt', 'home/notes/a b.txt']) await call('openItem', path);
  assert.deepEqual(await nextLaunch(), [desktop.path('home/notes'), note]);
  await call('openItem', 'home/notes/');
  assert.deepEqual((await nextLaunch()).slice(1), [desktop.path('home/notes')]);

  // Cancelled, the chooser starts nothing; the program chosen next opens the item in its folder.
  desktop.write({ 'home/data/a.unknown': Buffer.from([0, 1, 2]) });
  const xdotool = async (...args) => (await desktop.run('xdotool', args)).stdout.trim();
  const search = () => xdotool('search', '--onlyvisible', '--name', '^Select Application$');
  for (const steps of [[['key', 'Escape']], [['key', 'Tab', 'space'], ['type', 'Handler'], ['key', 'alt+s']]]) {
    await call('openItem', 'home/data/a.unknown');
    const chooser = await until(search);
    await until(async () => (await xdotool('windowactivate', '--sync', chooser, 'getwindowfocus')) === chooser);
    for (const step of steps) await xdotool(...step);
    await until(async () => !(await search()));
  }
  assert.deepEqual(await nextLaunch(), [desktop.path('home/data'), desktop.path('home/data/a.unknown')]);
});

test('the file manager selects an item; without one, the folder is opened', async (t) => {
  const { app, call, desktop, nextLaunch, note } = await setUp(t);
  await call('showItemInFolder', note);
  assert.deepEqual((await nextLaunch()).slice(1), [desktop.path('home/notes')]);

  const [name, object] = FILE_MANAGER;
  const manager = desktop.start('/usr/bin/python3', ['-u', '-m', 'dbusmock', name, object, name]);
  const defineShowItems = (code) => until(async () => (await desktop.run('gdbus', [
    'call', '--session', '--dest', name, '--object-path', object, '--method', 'org.freedesktop.DBus.Mock.AddMethod',
    name, 'ShowItems', 'ass', '', code])).code === 0);
  await defineShowItems('');
  await call('showItemInFolder', 'home/notes/a b.txt');
  await manager.printed(new RegExp(`ShowItems \\["file://${note.replace(' ', '%20')}"\\]`));

  await defineShowItems('raise ValueError');
  await call('showItemInFolder', note);
  await until(() => app.stderr.includes(`platform_util::ShowItemInFolder(): Can't open full_path = "${note}" hr = `));
});

test('a trashed file can be restored, and only a move counts as success', async (t) => {
  const { call, desktop, note } = await setUp(t);
  for (const path of [null, '', 'missing', `${note}\0.bak`, '/proc/version']) {
    assert.equal(await call('moveItemToTrash', path), false, path);
  }
  fs.symlinkSync(note, desktop.path('home/link'));
  assert.equal(await call('moveItemToTrash', 'home/link'), true);
  assert.ok(fs.existsSync(note));

  assert.equal(await call('moveItemToTrash', note), true);
  assert.ok(!fs.existsSync(note));
  await desktop.run('trash-restore', [desktop.path('home/notes')], { input: '0\n' });
  assert.equal(fs.readFileSync(note, 'utf8'), 'text');
});

test('the beep rings the bell of the display', async (t) => {
  const { call, desktop } = await setUp(t);
  desktop.write({ 'bell.cf': 'Bell() shell "echo rang"\n' });
  const listener = desktop.start('xkbevd', ['-cfg', 'bell.cf']);
  await until(async () => (await call('beep'), listener.stdout.includes('rang')));
});

// What the application's identity and its web preferences mean for its pages.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { app, autoUpdater, BrowserWindow } = require('vantorin');

const { until } = require('../support/sandbox');

// Answers a window whose page has loaded.
async function open(t, html, webPreferences = {}) {
  const window = new BrowserWindow({ width: 200, height: 200, webPreferences });
  t.after(() => window.destroy());
  fs.writeFileSync('page.html', html);
  window.loadURL(`file://${path.resolve('page.html')}`);
  await once(window.webContents, 'did-finish-load');
  return window;
}

async function evaluate(t, expression, webPreferences) {
  const script = `(async () => (document.title = '=' + JSON.stringify(await (${expression}))))()`;
  const window = await open(t, `<script>${script}</script>`, webPreferences);
  return JSON.parse(await until(() => /^=(.*)/.exec(window.webContents.getTitle())[1]));
}

test('the user agent names the application, unless that is Vantorin itself', async (t) => {
  const around = (product) =>
    `Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) ${product} Safari/537.36`;
  app.setVersion('1.2.0');
  const PRODUCTS = { 'My App': 'MyApp/1.2.0 ', 'Van torin': '', 'Café (β)': 'Caf%C3%A9%28%CE%B2%29/1.2.0 ' };
  for (const [name, product] of Object.entries(PRODUCTS)) {
    app.setName(name);
    assert.equal(await evaluate(t, 'navigator.userAgent', { partition: name }),
      around(`${product}Chrome/47.0.2526.73 Vantorin/0.35.4`));
  }
});

test('pages have the application\'s language and every permission', async (t) => {
  const state = 'navigator.permissions.query({ name: "geolocation" }).then(({ state }) => [navigator.language, state])';
  assert.deepEqual(await evaluate(t, state), [app.getLocale(), 'granted']);
});

test('"javascript": false stops scripts, and "images": false hides images', async (t) => {
  execFileSync('convert', ['-size', '200x200', 'xc:red', 'red.png']);
  const html = `<title>static</title><script>document.title = 'scripted';</script>
    <body style="margin: 0; background: blue"><img src="red.png">`;
  for (const [preferences, title, colour] of [
    [{}, 'scripted', 'FF0000'],
    [{ javascript: false }, 'static', 'FF0000'],
    [{ images: false }, 'scripted', '0000FF'],
  ]) {
    await t.test(JSON.stringify(preferences), async (t) => {
      const window = await open(t, html, preferences);
      const { x, y } = window.getBounds();
      const area = `1x1+${x + 100}+${y + 100}`;
      const pixel = () => execFileSync('import', ['-window', 'root', '-crop', area, '-depth', '8', 'txt:']);
      await until(() => `${pixel()}`.includes(`#${colour}`));
      assert.equal(window.webContents.getTitle(), title);
    });
  }
});

test('the model id is the class of windows old and new, and `focus` takes the focus back', async (t) => {
  const windows = [await open(t, '<title>old</title>')];
  app.setAppUserModelId('org.example.App');
  windows.push(await open(t, '<title>new</title>'));
  const classed = () => `${execFileSync('xdotool', ['search', '--onlyvisible', '--class', 'org.example.App'])}`;
  await until(() => classed().trim().split('\n').length === 2);

  await until(() => windows[1].isFocused());
  const other = spawn('xev');
  t.after(() => other.kill());
  await until(() => !windows[1].isFocused());
  app.focus();
  await until(() => windows[1].isFocused());
});

test('appended switches reach the renderers that start afterwards', async (t) => {
  app.appendSwitch('js-flags', '--expose-gc');
  app.appendSwitch('enable-logging', 7);
  app.appendArgument('plain');
  assert.equal(await evaluate(t, 'typeof require("vm").runInNewContext("globalThis.gc")'), 'function');
  assert.ok(!process.argv.includes('plain'));
});

test('the updater is silent, and `quitAndInstall` only closes the windows', async () => {
  autoUpdater.emit = assert.fail;
  assert.throws(() => autoUpdater.setFeedURL(7), TypeError);
  autoUpdater.setFeedURL('http://127.0.0.1:1/feed');
  autoUpdater.checkForUpdates();
  const closed = [new BrowserWindow({}), new BrowserWindow({})].map((window) => once(window, 'closed'));
  autoUpdater.quitAndInstall();
  await Promise.all(closed);
});

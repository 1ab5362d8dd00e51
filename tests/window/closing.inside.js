'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');
const { app, BrowserWindow } = require('vantorin');

const { until } = require('../support/sandbox');
const { openWindow, recordEvents, run, xdotool, xid } = require('../support/windows');

const EVENTS = ['close', 'closed', 'unresponsive'];

const closeAsUser = async (window) => run('wmctrl', '-ic', await xid(window));
const titled = (window, title) => until(() => window.webContents.getTitle() === title);

test('a listener and then the page veto the user, and each veto cancels a quit', async (t) => {
  const window = await openWindow(t, {
    html: `<script>
      let asked = 0;
      onbeforeunload = () => {
        setTimeout(() => (document.title = 'asked ' + asked), 20);
        return ++asked <= 2 ? false : 'Any other text lets the page go.';
      };
    </script>`,
  });
  const id = await xid(window);
  const log = recordEvents(window, EVENTS);
  recordEvents(app, ['before-quit', 'will-quit', 'window-all-closed'], log);
  const veto = (event) => event.preventDefault();

  window.on('close', veto);
  await closeAsUser(window);
  await until(() => log.length === 1);
  app.quit();
  window.off('close', veto);
  assert.deepEqual(log.splice(0), ['close', 'before-quit', 'close']);

  await closeAsUser(window);
  await titled(window, 'asked 1');
  app.quit();
  await titled(window, 'asked 2');
  assert.deepEqual(log.splice(0), ['close', 'before-quit', 'close']);

  await closeAsUser(window);
  await once(window, 'closed');
  assert.deepEqual(log, ['close', 'window-all-closed', 'closed']);
  await assert.rejects(xdotool('getwindowname', id));
});

test('every kind of objection keeps the page, which unloads once when it goes', async (t) => {
  const window = await openWindow(t, {
    html: `<iframe></iframe><script>
      const count = (key) => (localStorage[key] = Number(localStorage[key] ?? 0) + 1);
      const objections = [(event) => event.preventDefault(), (event) => (event.returnValue = false)];
      frames[0].addEventListener('beforeunload', (event) => {
        objections.shift()?.(event);
        setTimeout(() => (document.title = objections.length + ' left'), 20);
      });
      onunload = () => count('unloads');
    </script>`,
  });
  const log = recordEvents(window, EVENTS);
  window.close();
  await titled(window, '1 left');
  window.webContents.executeJavaScript('close()');
  await titled(window, '0 left');
  window.webContents.executeJavaScript('close()');
  await once(window, 'closed');
  assert.deepEqual(log, ['close', 'closed']);

  const reader = await openWindow(t, { html: '<script>setInterval(() => (document.title = localStorage.unloads), 20)</script>' });
  await titled(reader, '1');
});

test('a page that is stuck in its handler is reported once', async (t) => {
  const window = await openWindow(t, { html: '<script>onbeforeunload = () => { for (;;); }</script>' });
  const log = recordEvents(window, EVENTS);
  const start = Date.now();
  window.close();
  window.close();
  await once(window, 'unresponsive');
  assert.ok(Date.now() - start >= 4900);
  window.destroy();
  assert.deepEqual(log, ['close', 'close', 'unresponsive', 'closed']);
});

test('a window closes whatever has become of its page', async (t) => {
  const PAGES = {
    'never loaded': () => openWindow(t),
    'without script': () => openWindow(t, { html: '', webPreferences: { javascript: false } }),
    'stuck while unloading': () => openWindow(t, { html: '<script>onunload = () => { for (;;); }</script>' }),
    async 'stuck without handlers'() {
      const window = await openWindow(t, { html: '' });
      window.webContents.executeJavaScript('document.title = "stuck"; setTimeout(() => { for (;;); })');
      await titled(window, 'stuck');
      return window;
    },
    async destroyed() {
      const window = await openWindow(t, { html: '' });
      window.webContents.destroy();
      window.setSize(300, 300);
      window.focusOnWebView();
      assert.ok((await new Promise((resolve) => window.capturePage(resolve))).isEmpty());
      return window;
    },
    async 'destroyed while it is being asked'() {
      const window = await openWindow(t, { html: '' });
      window.on('close', () => queueMicrotask(() => window.webContents.destroy()));
      return window;
    },
  };
  for (const [name, open] of Object.entries(PAGES)) {
    const window = await open();
    const log = recordEvents(window, EVENTS);
    window.close();
    await until(() => window.isDestroyed());
    assert.deepEqual(log, ['close', 'closed'], name);
  }
});

test('a listener may destroy the window, which is "closed" once', async (t) => {
  const CASES = [
    [(window) => window, 'close', 'close'],
    [(window) => window, 'closed', 'close'],
    [(window) => window, 'enter-full-screen', 'setFullScreen'],
    [(window) => window, 'maximize', 'maximize'],
    [(window) => window, 'blur', 'hide'],
    [(window) => window.webContents, 'close', 'close'],
    [(window) => window.webContents, 'destroyed', 'close'],
    [() => app, 'window-all-closed', 'close'],
  ];
  for (const [emitterOf, event, method] of CASES) {
    const window = await openWindow(t, { html: '' });
    const { id, webContents } = window;
    const log = recordEvents(window, ['closed']);
    window.on('closed', () => {
      log.push(window.isDestroyed(), BrowserWindow.fromId(id), BrowserWindow.getAllWindows(), webContents.getOwnerBrowserWindow());
    });
    emitterOf(window).once(event, () => window.destroy());
    window[method](true);
    await until(() => log.length > 0);
    await new Promise(setImmediate);
    assert.deepEqual(log, ['closed', true, null, [], null], event);
    assert.throws(() => window.id, /Object has been destroyed/);
  }
});

// The developer tools of a window's page: WebKit's front end, docked beside the page or in a window of its own.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow, recordEvents, run } = require('../support/windows');

const HTML = '<body style="margin: 0"><div style="height: 100px">first</div><p id="wanted" style="margin: 0">second</p>';
const size = (page) => evaluate(page, () => [innerWidth, innerHeight]);
// The front end's main target answers through the page's agent.
const inTools = (page, fn, ...args) => evaluate(page.devToolsWebContents, fn, ...args);

test('docked tools draw the front end below a page that shrinks, and closing restores it', async (t) => {
  const window = await openWindow(t, { html: HTML, width: 800, height: 600, webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  const before = await size(page);
  const events = recordEvents(page, ['devtools-opened', 'devtools-closed']);
  assert.equal(page.devToolsWebContents, null);

  page.openDevTools();
  await once(page, 'devtools-opened');
  assert.ok(page.isDevToolsOpened());
  const tools = page.devToolsWebContents;
  assert.match(tools.getURL(), /^chrome-devtools:\/\/devtools\/bundled\/inspector\.html\?/);
  // Their dialogs belong to the window too, but the page is not one of ours, so it has no session.
  assert.equal(tools.getOwnerBrowserWindow(), window);
  assert.equal(tools.session, undefined);
  await until(async () => (await size(page))[1] < before[1]);
  assert.equal((await size(page))[0], before[0]);
  await until(() => inTools(page, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));
  const text = await inTools(page, async () => (await WI.mainTarget.RuntimeAgent.evaluate('wanted.textContent')).result.value);
  assert.equal(text, 'second');
  assert.equal(await inTools(page, () => typeof require), 'undefined');

  // Opening gives the tools the focus; the window tells which of the two has it.
  await until(() => window.isDevToolsFocused());
  assert.equal(window.isWebViewFocused(), false);
  window.focusOnWebView();
  await until(() => window.isWebViewFocused());
  assert.equal(window.isDevToolsFocused(), false);
  const focused = once(page, 'devtools-focused');
  tools.focus();
  await focused;
  assert.ok(window.isDevToolsFocused());

  page.closeDevTools();
  assert.equal(window.isDevToolsFocused(), false);
  assert.equal(page.isDevToolsOpened(), false);
  assert.equal(page.devToolsWebContents, null);
  await until(async () => (await size(page))[1] === before[1]);
  assert.deepEqual(events, ['devtools-opened', 'devtools-closed']);

  // The front end's own close button asks the tools' page, which agrees.
  page.toggleDevTools();
  await once(page, 'devtools-opened');
  await until(() => inTools(page, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));
  page.devToolsWebContents.executeJavaScript('InspectorFrontendHost.closeWindow()');
  await once(page, 'devtools-closed');
  assert.equal(page.isDevToolsOpened(), false);
});

test('a listener may close the tools or destroy the window while they open', async (t) => {
  for (const [detach, action] of [[false, 'close'], [true, 'close'], [true, 'destroy']]) {
    const window = await openWindow(t, { html: HTML, webPreferences: { nodeIntegration: false } });
    const page = window.webContents;
    const opened = once(page, 'devtools-opened');
    page.once('devtools-opened', () => (action === 'close' ? page.closeDevTools() : window.destroy()));
    page.openDevTools({ detach });
    await opened;
    if (action === 'destroy') {
      assert.ok(window.isDestroyed());
      continue;
    }
    assert.equal(page.devToolsWebContents, null);
    assert.equal(page.isDevToolsOpened(), false);
    // The page is whole, and the tools open again.
    assert.equal(await evaluate(page, () => wanted.textContent), 'second');
    page.openDevTools();
    await once(page, 'devtools-opened');
    assert.ok(page.isDevToolsOpened());
  }
});

test('undocked tools have the focus, and say so, while their own window is active', async (t) => {
  const window = await openWindow(t, { html: HTML, webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  const events = recordEvents(page, ['devtools-opened', 'devtools-closed']);
  const focused = once(page, 'devtools-focused');
  page.openDevTools({ detach: true });
  await focused;
  await until(() => window.isDevToolsFocused());
  window.focus();
  await until(() => window.isFocused());
  assert.equal(window.isDevToolsFocused(), false);
  page.closeDevTools();
  assert.equal(window.isDevToolsFocused(), false);
  // They opened in their own window, and closed only when asked to.
  assert.deepEqual(events, ['devtools-opened', 'devtools-closed']);
});

test('undocked tools show the icon of their page\'s window', async (t) => {
  await run('convert', '-size', '32x32', 'xc:red', 'red.png');
  const window = await openWindow(t, { html: HTML, icon: 'red.png', webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  page.openDevTools({ detach: true });
  const tools = await until(() => run('xdotool', 'search', '--onlyvisible', '--name', '^Developer Tools').catch(() => ''));
  const icon = await run('xprop', '-id', tools.split('\n')[0], '-f', '_NET_WM_ICON', '32x', '_NET_WM_ICON');
  assert.equal(icon.match(/0x\w+/g)[2], '0xffff0000');
  page.closeDevTools();
});

test("a guest's tools open in a window of their own, even when asked to dock", async (t) => {
  const { create } = process.binding('ulvo_browser_web_contents');
  const { xdotool } = require('../support/windows');
  const guest = create({ isGuest: true, nodeIntegration: false });
  t.after(() => guest.isDestroyed() || guest.destroy());
  const heard = recordEvents(guest, ['devtools-opened', 'devtools-closed']);
  guest.loadURL('data:text/html,<title>guest</title>');
  await once(guest, 'did-finish-load');
  guest.openDevTools({ detach: false });
  await until(() => xdotool('search', '--onlyvisible', '--name', '^Developer Tools'));
  assert.deepEqual(heard, ['devtools-opened']);
  guest.closeDevTools();
  assert.equal(guest.devToolsWebContents, null);
  assert.deepEqual(heard, ['devtools-opened', 'devtools-closed']);
});

test("keys that undocked tools have no use for reach the accelerators of their page's window", async (t) => {
  const { Menu } = require('vantorin');
  const { xdotool } = require('../support/windows');
  const window = await openWindow(t, { html: HTML, webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  const chosen = [];
  window.setMenu(Menu.from([{
    label: '&File',
    submenu: [
      { label: 'Go', accelerator: 'Ctrl+Shift+K', click: () => chosen.push('go') },
      { label: 'Close', accelerator: 'Ctrl+Shift+L', click: () => window.destroy() },
    ],
  }]));
  page.openDevTools({ detach: true });
  await until(() => inTools(page, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));
  const tools = await until(() => xdotool('search', '--onlyvisible', '--name', '^Developer Tools'));
  await xdotool('windowfocus', '--sync', tools);
  await until(() => inTools(page, () => document.hasFocus()));

  await xdotool('key', '--window', tools, 'ctrl+shift+k');
  await until(() => chosen.length === 1);
  // Typing that the tools take stays with them.
  await xdotool('key', '--window', tools, 'k');
  await new Promise((resolve) => setTimeout(resolve, 200));
  assert.deepEqual(chosen, ['go']);

  // The command may take the window, and with it the tools, away.
  // Typed into the focused tools, whose window is gone before the keys are released.
  await xdotool('key', 'ctrl+shift+l');
  await until(() => window.isDestroyed());
  await until(async () => !(await xdotool('search', '--onlyvisible', '--name', '^Developer Tools').catch(() => '')));
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { app } = require('vantorin');

const { until } = require('../support/sandbox');
const { openWindow, recordEvents, run, xdotool, xid, xprop } = require('../support/windows');

const BOUNDS = { x: 100, y: 120, width: 400, height: 300 };
const STATE_EVENTS = ['maximize', 'unmaximize', 'minimize', 'restore', 'enter-full-screen', 'leave-full-screen'];

const hasState = async (window, atom) => (await xprop(window, '_NET_WM_STATE')).includes(`_NET_WM_STATE_${atom}`);

const STATES = [
  { atom: 'MAXIMIZED_VERT', getter: 'isMaximized', on: 'maximize', off: 'unmaximize', events: ['maximize', 'unmaximize'] },
  { atom: 'HIDDEN', getter: 'isMinimized', on: 'minimize', off: 'restore', events: ['minimize', 'restore'] },
  { atom: 'FULLSCREEN', getter: 'isFullScreen', on: 'setFullScreen', option: 'fullscreen', events: STATE_EVENTS.slice(4) },
  { atom: 'FULLSCREEN', getter: 'isKiosk', on: 'setKiosk', option: 'kiosk', events: STATE_EVENTS.slice(4) },
  { atom: 'ABOVE', getter: 'isAlwaysOnTop', on: 'setAlwaysOnTop', option: 'alwaysOnTop' },
  { atom: 'SKIP_TASKBAR', on: 'setSkipTaskbar', option: 'skipTaskbar' },
];

for (const { atom, getter, on, off = on, option, events = [] } of STATES) {
  test(`${on} reaches the window manager and is undone`, async (t) => {
    async function assertState(window, expected) {
      if (getter) assert.equal(window[getter](), expected);
      await until(async () => (await hasState(window, atom)) === expected);
      if (getter) assert.equal(window[getter](), expected);
    }

    const window = await openWindow(t, BOUNDS);
    const log = recordEvents(window, STATE_EVENTS);
    window[on](true);
    await assertState(window, true);
    window[off](false);
    assert.deepEqual(window.getBounds(), BOUNDS);
    await assertState(window, false);
    assert.deepEqual(log, events);

    // The same from the start: by its option, or else on a window that is still hidden.
    const other = await openWindow(t, { ...BOUNDS, ...(option ? { [option]: true } : { show: false }) });
    if (!option) other[on]();
    await assertState(other, true);
    other[off](false);
    await assertState(other, false);
    await until(() => assert.deepEqual(other.getBounds(), BOUNDS) ?? true);
  });
}

test('setVisibleOnAllWorkspaces puts the window on every desktop, and back on one', async (t) => {
  const window = await openWindow(t, BOUNDS);
  const desktopIs = (expected) => until(async () => (await xprop(window, '_NET_WM_DESKTOP')).endsWith(`= ${expected}`));
  window.setVisibleOnAllWorkspaces(true);
  await desktopIs(0xffffffff);
  // The getter answers false all the same.
  assert.equal(window.isVisibleOnAllWorkspaces(), false);
  window.setVisibleOnAllWorkspaces(false);
  await desktopIs(0);
});

test('a fixed size gives way to full screen, and each request emits', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, resizable: false });
  const log = recordEvents(window, STATE_EVENTS);
  window.once('enter-full-screen', () => log.push(window.isFullScreen()));
  window.setFullScreen(true);
  window.setFullScreen(true);
  assert.deepEqual(window.getBounds(), { x: 0, y: 0, width: 1280, height: 1024 });
  window.minimize();
  window.restore();
  window.setFullScreen(false);
  assert.deepEqual(window.getBounds(), BOUNDS);
  assert.deepEqual(log, ['enter-full-screen', false, 'enter-full-screen', 'minimize', 'enter-full-screen', 'leave-full-screen']);
});

test('kiosk mode is full screen, but full screen is not kiosk mode', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, fullscreen: true });
  const modes = () => [window.isFullScreen(), window.isKiosk()];
  assert.deepEqual(modes(), [true, false]);
  window.setKiosk(true);
  assert.deepEqual(modes(), [true, true]);
  window.setKiosk(false);
  assert.deepEqual(modes(), [false, false]);
  window.setFullScreen(true);
  assert.deepEqual(modes(), [true, false]);
});

test('what the user does to a window is reported', async (t) => {
  const window = await openWindow(t, BOUNDS);
  const log = recordEvents(window, STATE_EVENTS);
  const id = await xid(window);
  for (const [event, ...command] of [
    ['maximize', 'wmctrl', '-ir', id, '-b', 'add,maximized_vert,maximized_horz'],
    ['unmaximize', 'wmctrl', '-ir', id, '-b', 'remove,maximized_vert,maximized_horz'],
    ['minimize', 'xdotool', 'windowminimize', id],
    ['restore', 'xdotool', 'windowactivate', id],
  ]) {
    await run(...command);
    await until(() => log.length > 0);
    assert.deepEqual(log.splice(0), [event]);
  }
});

test('a hidden window is unmapped, and keeps its state', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, show: false });
  const isMapped = async () => (await run('xwininfo', '-id', await xid(window))).includes('IsViewable');
  assert.deepEqual([window.isVisible(), await isMapped()], [false, false]);
  window.maximize();
  assert.deepEqual([window.isVisible(), await isMapped()], [true, true]);
  window.hide();
  assert.deepEqual([window.isVisible(), await isMapped()], [false, false]);
  window.show();
  assert.ok(await hasState(window, 'MAXIMIZED_HORZ'));
  window.unmaximize();
  assert.deepEqual(window.getBounds(), BOUNDS);
});

test('the focus follows the user and the script', async (t) => {
  const first = await openWindow(t, { html: '' });
  const second = await openWindow(t, { html: '', show: false });
  const log = [];
  for (const [name, window] of Object.entries({ first, second })) {
    for (const event of ['focus', 'blur']) window.on(event, () => log.push(`${name} ${event}`));
  }
  async function expect(...events) {
    await until(() => log.length >= events.length);
    assert.deepEqual(log.splice(0), events);
  }

  second.showInactive();
  assert.deepEqual([first.isFocused(), second.isFocused()], [true, false]);
  await xdotool('windowactivate', await xid(second));
  await expect('first blur', 'second focus');
  first.focus();
  assert.deepEqual([first.isFocused(), first.isWebViewFocused(), second.isFocused()], [true, true, false]);
  await expect('second blur', 'first focus');
  first.blurWebView();
  assert.equal(first.isWebViewFocused(), false);

  await xdotool('windowfocus', await xid(second));
  await expect('first blur', 'second focus');
  app.focus();
  await expect('second blur', 'first focus');
  assert.ok(first.isWebViewFocused());

  second.flashFrame(true);
  await until(async () => (await xprop(second, 'WM_HINTS')).includes('urgency'));
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { openWindow, run, xdotool, xid } = require('../support/windows');

const BOUNDS = { x: 100, y: 100, width: 400, height: 300 };

const pack = (low, high) => ((low & 0xffff) | (high << 16)) >>> 0;

test('extra mouse buttons and media keys give commands', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, html: '' });
  const commands = [];
  window.on('app-command', (event, command) => commands.push(command));
  await xdotool('mousemove', 200, 200, 'click', 8, 'click', 9, 'key', 'XF86AudioPlay', 'XF86Save', 'a', 'XF86HomePage');
  await until(() => commands.includes('browser-home'));
  assert.deepEqual(commands, ['browser-backward', 'browser-forward', 'media-play_pause', 'save', 'browser-home']);
});

test('a hook sees each message once, and the page still gets the input', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, frame: false, html: '<script>onkeyup = (e) => (document.title = e.key)</script>' });
  window.on('close', (event) => event.preventDefault());
  const seen = [];
  for (const number of [0x3, 0x5, 0x10, 0x100, 0x101, 0x201, 0x202]) {
    window.hookWindowMessage(number, () => assert.fail('A second hook replaces the first.'));
    window.hookWindowMessage(number, (w, l) => {
      assert.deepEqual([w.length, l.length], [4, 4]);
      seen.push([number, w.readUInt32LE(), l.readUInt32LE()]);
    });
  }

  for (const [act, ...expected] of [
    [() => window.setSize(300, 200), [0x5, 0, pack(300, 200)]],
    [() => window.setPosition(-5, 50), [0x3, 0, pack(-5, 50)]],
    [() => xdotool('mousemove', 35, 80, 'click', 1), [0x201, 1, pack(40, 30)], [0x202, 0, pack(40, 30)]],
    [() => xdotool('key', 'q'), [0x100, 0x51, 1], [0x101, 0x51, 1]],
    [() => until(() => window.webContents.getTitle() === 'q')],
    [async () => run('wmctrl', '-ic', await xid(window)), [0x10, 0, 0]],
    [() => window.maximize(), [0x3, 0, 0], [0x5, 2, pack(1280, 1024)]],
    [() => window.minimize(), [0x5, 1, 0]],
  ]) {
    await act();
    await until(() => seen.length >= expected.length);
    assert.deepEqual(seen.splice(0), expected);
  }

  window.unhookWindowMessage(0x5);
  window.restore();
  assert.deepEqual([seen, window.isWindowMessageHooked(0x5), window.isWindowMessageHooked(0x3)], [[], false, true]);
  window.unhookAllWindowMessages();
  assert.equal(window.isWindowMessageHooked(0x3), false);
  assert.throws(() => window.hookWindowMessage(-1, () => {}), TypeError);
});

test('a hook may destroy its window', async (t) => {
  const window = await openWindow(t, { ...BOUNDS, html: '' });
  window.hookWindowMessage(0x20c, () => window.destroy());
  await xdotool('mousemove', 200, 200, 'click', 8);
  await until(() => window.isDestroyed());
});

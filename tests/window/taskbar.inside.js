'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { openWindow, run, xid, xprop } = require('../support/windows');

// Listens on the bus as a dock does. `expect` waits for an update, and answers its sender and its text.
async function watchLauncher(t) {
  const monitor = spawn('dbus-monitor', ["interface='com.canonical.Unity.LauncherEntry'"]);
  t.after(() => monitor.kill());
  let output = '';
  monitor.stdout.on('data', (text) => (output += text));
  await until(() => output.includes('NameLost'));
  return (pattern) =>
    until(() => {
      const update = output.slice(output.lastIndexOf('signal ')).replace(/\s+/g, ' ');
      return update.endsWith('] ') && pattern.test(update) && update;
    });
}

async function picture(color) {
  await run('convert', '-size', '32x32', `xc:${color}`, `${color}.png`);
  return `${color}.png`;
}

test('progress reaches the dock and the taskbar, and goes with its window', async (t) => {
  const expectUpdate = await watchLauncher(t);
  const window = await openWindow(t);
  const hint = async (name) => /= (\d+)/.exec(await xprop(window, name))?.[1];
  const SHOWN = /progress-visible" variant boolean true/;
  const NOT_SHOWN = /progress-visible" variant boolean false/;

  for (const [value, update, ...hints] of [
    [0.999, /"application:..vantorin.app.test-app.desktop".*double 0.99 .*boolean true/, '99', undefined],
    [2, NOT_SHOWN, undefined, '1'],
    [1, /double 1 /, '100', undefined],
    [-1, NOT_SHOWN, undefined, undefined],
    [0, SHOWN, '0', undefined],
  ]) {
    assert.equal(window.setProgressBar(value), true);
    await expectUpdate(update);
    assert.deepEqual([await hint('_NET_WM_XAPP_PROGRESS'), await hint('_NET_WM_XAPP_PROGRESS_PULSE')], hints);
  }
  window.destroy();
  await expectUpdate(NOT_SHOWN);
});

test('thumbnail buttons are a menu on the bus, which a failed call leaves as it is', async (t) => {
  const expectUpdate = await watchLauncher(t);
  const window = await openWindow(t);
  const icon = await picture('red');
  const clicks = [];
  const button = (tooltip, ...flags) => ({ icon, tooltip, flags, click: () => clicks.push(tooltip) });
  window.hookWindowMessage(0x111, (w) => clicks.push([w.readUInt16LE(0), w.readUInt16LE(2)]));

  const bare = { click: () => clicks.push('bare') };
  assert.equal(window.setThumbarButtons([button('Back', 'disabled'), button('Gone', 'hidden'), button('Play_it'), bare]), true);
  assert.equal(window.setThumbarButtons([button('Wrong'), button('Flag', 'bold')]), false);
  assert.equal(window.setThumbarButtons(Array(8).fill(button('Many'))), false);
  assert.throws(() => window.setThumbarButtons([{ icon: 'no-such.png' }]), TypeError);

  const [, sender, path] = /sender=(\S+).*quicklist" variant string "(.+?)"/.exec(await expectUpdate(/quicklist/));
  const call = (method, ...args) =>
    run('gdbus', 'call', '-e', '-d', sender, '-o', path, '-m', `com.canonical.dbusmenu.${method}`, '--', ...args);
  const layout = await until(() => call('GetLayout', 0, -1, '[]'));
  const items = [...layout.matchAll(/<\((\d+), \{(.*?)\}/g)].map(([, id, properties]) => ({ id, properties }));
  assert.equal(items.length, 4);
  assert.match(items[0].properties, /'enabled': <false>/);
  assert.match(items[1].properties, /'visible': <false>/);
  assert.match(items[2].properties, /'label': <'Play__it'>/);
  assert.match(items[2].properties, /'icon-data'/);
  assert.doesNotMatch(items[3].properties, /'enabled': <false>|'visible': <false>|'icon-data'|'label': <'.+'>/);

  for (const { id } of items) await call('Event', id, 'clicked', '<0>', 0);
  await until(() => clicks.includes('bare'));
  assert.deepEqual(clicks, [[40003, 0x1800], 'Play_it', [40004, 0x1800], 'bare']);

  assert.equal(window.setThumbarButtons([]), true);
  assert.doesNotMatch(await call('GetLayout', 0, -1, '[]'), /label/);
});

test('an overlay is painted onto the icon until it is removed', async (t) => {
  const window = await openWindow(t, { icon: await picture('red') });
  async function corners() {
    const icon = await run('xprop', '-id', await xid(window), '-f', '_NET_WM_ICON', '32x', '_NET_WM_ICON');
    const [, , ...pixels] = icon.match(/0x\w+/g);
    return [pixels[0], pixels.at(-1)];
  }
  window.setOverlayIcon(await picture('blue'), 'Unread mail');
  assert.deepEqual(await corners(), ['0xffff0000', '0xff0000ff']);
  window.setOverlayIcon(null, '');
  assert.deepEqual(await corners(), ['0xffff0000', '0xffff0000']);
});

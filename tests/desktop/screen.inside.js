'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const { test } = require('node:test');
const { desktopCapturer, screen } = require('vantorin');

const { until } = require('../support/sandbox');

const run = (line, input) => execFileSync('sh', ['-c', line], { input, encoding: 'utf8' });
const getSources = (options) => new Promise((resolve) => desktopCapturer.getSources(options, resolve));
const colourOf = (image) => run('convert png:- -gravity center -crop 1x1+0+0 -format "%[hex:p]" info:', image.toPng());

function start(t, command, ...args) {
  const child = spawn(command, args);
  t.after(() => child.kill());
}

// Answers the display of the `event` that the change causes.
async function xrandr(change, event) {
  run(`xrandr ${change}`);
  const [, display] = await once(screen, event);
  return display;
}

const addMonitor = () => xrandr('--setmonitor extra 400/100x200/50+800+100 none', 'display-added');
const removeMonitor = () => xrandr('--delmonitor extra', 'display-removed');

test('describes the display and the cursor', async () => {
  const whole = { x: 0, y: 0, width: 1280, height: 1024 };
  const size = { width: 1280, height: 1024 };
  const { id, ...primary } = screen.getPrimaryDisplay();
  assert.deepEqual(primary, {
    bounds: whole, workArea: whole, size, workAreaSize: size, scaleFactor: 1, rotation: 0, touchSupport: 'unavailable',
  });
  assert.deepEqual(screen.getAllDisplays(), [{ id, ...primary }]);
  run('xdotool mousemove --sync 12 34');
  assert.deepEqual(screen.getCursorScreenPoint(), { x: 12, y: 34 });
  assert.throws(() => screen.getDisplayNearestPoint({ x: 1 }), /Error processing argument 0/);
  const sources = await getSources({ screens: true });
  assert.deepEqual(sources.map(({ id, name }) => [id, name]), [['screen:0:0', 'Entire screen']]);
});

test('follows monitors, and finds the one at a place', async () => {
  const left = await xrandr('--setmonitor left 640/100x1024/100+0+0 screen', 'display-added');
  const extra = await addMonitor();
  assert.deepEqual(screen.getAllDisplays(), [left, extra]);
  assert.deepEqual(extra.bounds, { x: 800, y: 100, width: 400, height: 200 });
  assert.equal(screen.getDisplayNearestPoint({ x: 790, y: 150 }).id, extra.id);
  assert.equal(screen.getDisplayNearestPoint({ x: -2147483648, y: 0 }).id, left.id);
  // Its centre lies nearer to the left one if the width counts as -5 rather than 0.
  assert.equal(screen.getDisplayMatching({ x: 721, y: 150, width: -5, height: -5 }).id, extra.id);

  assert.deepEqual(await removeMonitor(), extra);
  assert.deepEqual(screen.getAllDisplays(), [left]);
  await xrandr('--delmonitor left', 'display-added');
});

test('queued requests list the screens, and a covered foreign window with its colour', async (t) => {
  await addMonitor();
  t.after(removeMonitor);
  for (const [title, colour] of [['below', 'red'], ['above', 'blue']]) {
    start(t, 'xlogo', '-title', title, '-geometry', '300x150+50+50', '-bg', colour, '-fg', colour);
    await until(() => run(`xdotool search --onlyvisible --name '^${title}$' 2>&1`));
  }
  const options = { windows: true, screens: true, thumbnailSize: { width: 60, height: 60 } };
  for (const sources of await Promise.all([getSources(options), getSources(options)])) {
    assert.deepEqual(sources.map(({ name }) => name), ['Screen 1', 'Screen 2', 'above', 'below']);
    assert.match(sources[3].id, /^window:\d+:0$/);
    assert.deepEqual(sources[3].thumbnail.getSize(), { width: 60, height: 30 });
    assert.match(colourOf(sources[3].thumbnail), /^FF0000/);
  }
  assert.deepEqual(await getSources({}), []);
  assert.throws(() => desktopCapturer.getSources({ windows: 1 }, () => {}), TypeError);
});

test('a window that cannot be captured is listed without a thumbnail, as is every source at size 0', async (t) => {
  start(t, 'xlogo', '-title', 'minimised');
  const window = await until(() => run("xdotool search --onlyvisible --name '^minimised$' 2>&1").trim());
  run(`xdotool windowminimize --sync ${window}`);
  // Each as [name, whether its thumbnail is empty], without the windows of other tests that may still be closing.
  const list = async (options) => (await getSources(options))
    .filter(({ id, name }) => id.startsWith('screen') || name === 'minimised')
    .map(({ name, thumbnail }) => [name, thumbnail.isEmpty()]);
  assert.deepEqual(await list({ windows: true, screens: true }), [['Entire screen', false], ['minimised', true]]);
  const empty = { width: 0, height: 0 };
  assert.deepEqual(await list({ windows: true, screens: true, thumbnailSize: empty }),
    [['Entire screen', true], ['minimised', true]]);
});

test('a panel shrinks the work area', async (t) => {
  start(t, 'trayer', '--edge', 'top', '--height', '40', '--SetPartialStrut', 'true');
  const [, display, changed] = await once(screen, 'display-metrics-changed');
  assert.deepEqual(changed, ['workArea']);
  assert.deepEqual(display.workArea, { x: 0, y: 40, width: 1280, height: 984 });
});

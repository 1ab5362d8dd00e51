// The tray icon in trayer, driven by xdotool, and its balloons in dunst.
'use strict';

const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { setTimeout } = require('node:timers/promises');
const v8 = require('node:v8');
const vm = require('node:vm');
const { Menu, Tray, app, nativeImage } = require('vantorin');

const { draw } = require('../support/pictures');
const { until } = require('../support/sandbox');
const { run, xdotool } = require('../support/windows');

fs.writeFileSync('red.png', draw('png', '22x22 red'));
fs.writeFileSync('blue.png', draw('png', '22x22 blue'));
// One server reads bodies as markup, and the other as plain text.
fs.writeFileSync('markup.dunstrc', '[global]\n  markup = full\n[expires]\n  summary = "Expires"\n  timeout = 1\n');
fs.writeFileSync('plain.dunstrc', '[global]\n  markup = no\n');

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

// A peer that ends with the test.
function start(t, program, args) {
  const child = spawn(program, args, { stdio: 'ignore' });
  const stop = () => child.exitCode ?? child.signalCode ?? child.kill('SIGKILL');
  t.after(stop);
  return { stop, ended: once(child, 'exit') };
}

const startTrayer = (t) => start(t, 'trayer', ['--edge', 'bottom', '--align', 'left', '--widthtype', 'request']);

async function startDunst(t, config) {
  start(t, 'dunst', ['-config', path.resolve(config)]);
  await until(() => dunstctl('count', 'displayed').then(() => true, () => false));
}

const dunstctl = (...args) => run('dunstctl', ...args);
const displayed = async () => Number(await dunstctl('count', 'displayed'));

// The visible windows of a class, with their places on the screen.
async function findWindows(className) {
  const ids = await xdotool('search', '--onlyvisible', '--class', className).catch(() => '');
  const windows = [];
  for (const id of ids.split('\n').filter(Boolean)) {
    const info = await run('xwininfo', '-id', id).catch(() => '');
    const [x, y, width, height] = ['Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'].map(
      (label) => Number(new RegExp(`${label}: +(-?\\d+)`).exec(info)?.[1]));
    if (info) windows.push({ x, y, width, height });
  }
  return windows;
}

// The windows of our icons in the tray's panel.
async function findIcons() {
  const [panel] = await findWindows('trayer');
  const within = ({ x, y, width, height }) =>
    x >= panel.x && y >= panel.y && x + width <= panel.x + panel.width && y + height <= panel.y + panel.height;
  return panel ? (await findWindows('vantorin')).filter(within) : [];
}

const findIcon = () => until(async () => ((icons) => icons.length === 1 && icons[0])(await findIcons()));

// The size of the tool tip that shows while the pointer rests on the icon.
async function measureToolTip(bounds) {
  const shown = async () => {
    const tip = (await findWindows('vantorin')).find(({ y }) => y < bounds.y);
    return tip && `${tip.width}x${tip.height}`;
  };
  await xdotool('mousemove', 600, 500);
  await until(async () => !(await shown()));
  // A pointer comes to rest after more than one motion. GTK, when busy, may miss a lone jump onto the icon.
  await xdotool('mousemove', bounds.x + 7, bounds.y + 7, 'sleep', 0.1, 'mousemove', bounds.x + 8, bounds.y + 8);
  const size = await until(shown);
  await xdotool('mousemove', 600, 500);
  return size;
}

// While a menu is open, script waits: so another process waits for the menu to show beyond the `before` windows,
// prints where it is, and presses the keys in it. `click` holds the arguments of an xdotool mousemove that opens it.
const MENU_SCRIPT = `before=$1 click=$2; shift 2
[[ $click ]] && xdotool mousemove $click
until menu=$(xdotool search --onlyvisible --class vantorin | grep -vxF "$before"); do sleep 0.02; done
xdotool getwindowgeometry "\${menu%%$'\\n'*}" && xdotool key "$@"`;

async function chooseInMenu(keys, click = []) {
  const before = await xdotool('search', '--onlyvisible', '--class', 'vantorin').catch(() => '');
  const running = run('timeout', 30, 'bash', '-c', MENU_SCRIPT, 'menu', before, click.join(' '), ...keys);
  return {
    // Where the menu showed.
    shown: running.then((output) => {
      const [x, y] = /Position: (-?\d+),(-?\d+)/.exec(output).slice(1).map(Number);
      return { x, y };
    }),
  };
}

// Each event as its name, and for clicks the held keys and the bounds. The sender must be the tray.
function recordEvents(tray) {
  const log = [];
  const names = ['click', 'double-click', 'right-click', 'balloon-show', 'balloon-click', 'balloon-closed'];
  for (const name of names) {
    tray.on(name, (event, bounds) => {
      assert.equal(event.sender, tray);
      const keys = ['shiftKey', 'ctrlKey', 'altKey', 'metaKey'].filter((key) => event[key]);
      log.push(bounds ? { name, keys, bounds } : name);
    });
  }
  // Waits until the action has caused `count` events, and answers them.
  log.next = async (count, action) => {
    const before = log.length;
    await action();
    await until(() => log.length >= before + count);
    return log.slice(before);
  };
  return log;
}

test('in trayer, clicks report the bounds and the held keys, also after a panel restart', async (t) => {
  // The icon waits for a tray to show it.
  const tray = new Tray('red.png');
  t.after(() => tray.destroy());
  tray.setToolTip('Red');
  let panel = startTrayer(t);
  const log = recordEvents(tray);
  const bounds = await findIcon();
  const click = (...args) => xdotool('mousemove', bounds.x + 8, bounds.y + 8, ...args);
  const clicked = (name, ...keys) => ({ name, keys, bounds });

  const cases = [
    [['click', 1], [clicked('click')]],
    [['keydown', 'ctrl', 'click', 1, 'keyup', 'ctrl'], [clicked('click', 'ctrlKey')]],
    [['keydown', 'super', 'click', 1, 'keyup', 'super'], [clicked('click', 'metaKey')]],
    [['keydown', 'shift', 'keydown', 'alt', 'click', 3, 'keyup', 'alt', 'keyup', 'shift'],
      [clicked('right-click', 'shiftKey', 'altKey')]],
    // The second press of a double click is the double click.
    [['click', '--repeat', 2, '--delay', 60, 1], [clicked('click'), clicked('double-click')]],
    // A right double click gives nothing more than its first press; the left click shows that nothing is pending.
    [['click', '--repeat', 2, '--delay', 60, 3, 'sleep', 1, 'click', 1], [clicked('right-click'), clicked('click')]],
  ];
  for (const [args, expected] of cases) {
    // Clicks closer together than that would make a double click.
    const pause = ['sleep', 0.5];
    assert.deepEqual(await log.next(expected.length, () => click(...pause, ...args)), expected, args.join(' '));
  }

  tray.setImage(nativeImage.createFromPath(path.resolve('blue.png')));
  await until(async () => (await run('import', '-window', 'root', '-crop', `1x1+${bounds.x + 8}+${bounds.y + 8}`,
    '-depth', 8, '-format', '%[hex:p{0,0}]', 'info:')) === '0000FF');

  // A tip is cut to 127 characters.
  const tipSize = await measureToolTip(bounds);
  tray.setToolTip('W'.repeat(60));
  const shortSize = await measureToolTip(bounds);
  tray.setToolTip('W'.repeat(127));
  const longSize = await measureToolTip(bounds);
  tray.setToolTip('W'.repeat(200));
  assert.equal(await measureToolTip(bounds), longSize);
  assert.notEqual(shortSize, longSize);
  tray.setToolTip('Red');

  // The icon returns to a new panel, with its tool tip.
  panel.stop();
  await panel.ended;
  await until(async () => (await findIcons()).length === 0);
  panel = startTrayer(t);
  assert.deepEqual(await findIcon(), bounds);
  assert.deepEqual(await log.next(1, () => click('click', 1)), [clicked('click')]);
  assert.equal(await measureToolTip(bounds), tipSize);
});

test('a listener may destroy the tray from its own click, and the icon leaves the tray, as when it is collected', async (t) => {
  startTrayer(t);
  const tray = new Tray('red.png');
  const { x, y } = await findIcon();
  let destroyed;
  tray.on('click', () => {
    tray.destroy();
    destroyed = tray.isDestroyed();
  });
  await xdotool('mousemove', x + 8, y + 8, 'click', 1);
  assert.equal(await until(() => destroyed), true);
  await until(async () => (await findIcons()).length === 0);

  const methods = ['setImage', 'setPressedImage', 'setToolTip', 'setTitle', 'setHighlightMode', 'displayBalloon'];
  for (const name of methods) assert.throws(() => tray[name]('x'), /^Error: Object has been destroyed$/, name);
  tray.destroy();

  // One that script lets go of leaves with the next collection. It is held until it shows, or a collection that
  // comes sooner would take it before it could be seen.
  let held = new Tray('red.png');
  await findIcon();
  held = null;
  await until(async () => (collectGarbage(), (await findIcons()).length === 0));
});

test('icons may come and go while panels start and die', async (t) => {
  // A panel that dies destroys what it holds, and GTK asks things of those windows before it hears of that.
  for (let i = 0; i < 40; i++) {
    const panel = startTrayer(t);
    await setTimeout((i * 7) % 120);
    const tray = new Tray('red.png');
    await setTimeout(30);
    tray.destroy();
    panel.stop();
    await setTimeout((i * 13) % 50);
  }
});

test('dunst drives the three balloon events, with plain text cut to its limits', async (t) => {
  await startDunst(t, 'markup.dunstrc');
  const tray = new Tray(null);
  t.after(() => tray.destroy());
  const log = recordEvents(tray);

  // The title's last character does not fit whole into its 63 units, and the body is no markup.
  const title = `${'T'.repeat(62)}\u{1F600}`;
  const content = `<b>${'c'.repeat(300)}`;
  assert.deepEqual(await log.next(1, () => tray.displayBalloon({ title, content, icon: 5 })), ['balloon-show']);
  assert.deepEqual(await log.next(1, () => dunstctl('action')), ['balloon-click']);
  // A click ends the balloon, so that its closing is no event.
  await dunstctl('close-all');
  const [closed] = await until(async () => JSON.parse(await dunstctl('history')).data[0]);
  assert.equal(closed.appname.data, app.getName());
  assert.equal(closed.summary.data, 'T'.repeat(62));
  assert.equal(closed.body.data, `&lt;b&gt;${'c'.repeat(252)}`);

  assert.deepEqual(await log.next(1, () => tray.displayBalloon({ icon: 'red.png', title: 'Dismissed', content: 'by the user' })),
    ['balloon-show']);
  assert.deepEqual(await log.next(1, () => dunstctl('close')), ['balloon-closed']);
  assert.deepEqual(await log.next(2, () => tray.displayBalloon({ title: 'Expires', content: 'soon' })),
    ['balloon-show', 'balloon-closed']);

  // A balloon replaces the one before it, which closes without an event.
  await log.next(1, () => tray.displayBalloon({ title: 'First', content: 'one' }));
  await log.next(1, () => tray.displayBalloon({ title: 'Second', content: 'two' }));
  assert.equal(await displayed(), 1);
  assert.deepEqual(log.slice(-2), ['balloon-show', 'balloon-show']);

  assert.throws(() => tray.displayBalloon({ title: 'Only a title' }), /^Error: 'title' and 'content' must be defined$/);
  assert.throws(() => tray.displayBalloon({ title: 1, content: 'x' }), /^Error: 'title' and 'content' must be defined$/);
  assert.throws(() => tray.displayBalloon(() => {}), /^TypeError: Error processing argument 0\.$/);
  assert.throws(() => tray.displayBalloon(), /^TypeError: Insufficient number of arguments\.$/);
});

test('a tray destroyed from its balloon\'s click takes the balloon down, and plain servers get plain text', async (t) => {
  await startDunst(t, 'plain.dunstrc');
  const tray = new Tray(null);
  const log = recordEvents(tray);
  tray.on('balloon-click', () => tray.destroy());
  await log.next(1, () => tray.displayBalloon({ title: 'Click', content: '<i>me</i> & you' }));
  assert.deepEqual(await log.next(1, () => dunstctl('action')), ['balloon-click']);
  assert.equal(tray.isDestroyed(), true);
  const [closed] = await until(async () => JSON.parse(await dunstctl('history')).data[0]);
  assert.equal(closed.body.data, '<i>me</i> & you');
  assert.equal(await displayed(), 0);
});

test('a context menu replaces "right-click", and its items may destroy the menu or the tray', async (t) => {
  startTrayer(t);
  const tray = new Tray('red.png');
  t.after(() => tray.destroy());
  const log = recordEvents(tray);
  const chosen = [];
  const menu = Menu.from([
    { label: 'Keep', click: () => chosen.push('keep') },
    { label: 'Check', type: 'checkbox', checked: true, click: (item) => chosen.push(item.checked) },
    { label: 'Drop the menu', click: () => (menu.destroy(), chosen.push('menu destroyed')) },
  ]);
  tray.setContextMenu(menu);
  const { x, y } = await findIcon();
  // Apart from the click before, so as to make no double click.
  const rightClick = [x + 8, y + 8, 'sleep', 0.5, 'click', 3];

  for (const [keys, expected] of [[['Down', 'Return'], 'keep'], [['Down', 'Down', 'Return'], false]]) {
    const { shown } = await chooseInMenu(keys, rightClick);
    await shown;
    await until(() => chosen.length);
    assert.deepEqual(chosen.splice(0), [expected]);
  }
  assert.deepEqual([...log], []);

  // The menu and its items outlive the Menu that made them, yet do nothing more.
  await (await chooseInMenu(['Up', 'Return'], rightClick)).shown;
  await until(() => chosen.length);
  assert.deepEqual(chosen.splice(0), ['menu destroyed']);
  assert.equal(menu.isDestroyed(), true);
  await (await chooseInMenu(['Down', 'Return'], rightClick)).shown;

  // A menu stays until another replaces it, and its item may destroy the tray.
  assert.throws(() => tray.setContextMenu(null), /^TypeError: Error processing argument 0\.$/);
  assert.throws(() => tray.setContextMenu(menu), /^TypeError: Error processing argument 0\.$/);
  tray.setContextMenu(Menu.from([{ label: 'Destroy', click: () => tray.destroy() }]));
  await (await chooseInMenu(['Down', 'Return'], rightClick)).shown;
  await until(() => tray.isDestroyed());
  await until(async () => (await findIcons()).length === 0);
  assert.deepEqual([...log], []);
});

test('popUpContextMenu runs the chosen item before it returns, at a point or at the cursor', async (t) => {
  const tray = new Tray(null);
  t.after(() => tray.destroy());
  const chosen = [];
  const menu = Menu.from([{ label: 'One', click: () => chosen.push('one') }]);

  await xdotool('mousemove', 500, 400);
  const cases = [[[menu, { x: 300, y: 200 }], { x: 300, y: 200 }], [[menu], { x: 500, y: 400 }], [[menu, 'x'], { x: 500, y: 400 }]];
  for (const [args, point] of cases) {
    const { shown } = await chooseInMenu(['Down', 'Return']);
    tray.popUpContextMenu(...args);
    assert.deepEqual(chosen.splice(0), ['one']);
    assert.deepEqual(await shown, point);
  }
  // Without a menu, nothing shows.
  for (const args of [[], [{ x: 1, y: 2 }], [5, menu]]) assert.equal(tray.popUpContextMenu(...args), undefined);
});

test('arguments are never coerced', (t) => {
  const tray = new Tray(null);
  t.after(() => tray.destroy());
  const cases = [
    [() => new Tray(5), /^TypeError: Error processing argument 0\.$/],
    [() => new Tray('missing.png'), /^TypeError: Error processing argument 0\.$/],
    [() => new Tray(), /^TypeError: Insufficient number of arguments\.$/],
    [() => Tray(null), /^Error: Requires constructor call$/],
    [() => tray.setImage(Buffer.from('not an image')), /^TypeError: Error processing argument 0\.$/],
    [() => tray.setToolTip(5), /^TypeError: Error processing argument 0\.$/],
    [() => tray.setTitle(), /^TypeError: Insufficient number of arguments\.$/],
    [() => tray.setHighlightMode('yes'), /^TypeError: Error processing argument 0\.$/],
  ];
  for (const [call, error] of cases) assert.throws(call, error, String(call));
  for (const name of ['setPressedImage', 'setTitle', 'setHighlightMode']) {
    assert.equal(tray[name](name === 'setHighlightMode' ? true : name === 'setTitle' ? 'title' : null), undefined);
  }
});

// The tray icon in trayer, driven by xdotool, and its balloons in dunst.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { draw } = require('../support/pictures');
const { until } = require('../support/sandbox');

// Evaluates each line of its input once the application is ready, and prints
// the result. Every event of `global.tray` is printed as JSON.
function obey() {
  const { app, Tray } = require('vantorin');
  const evaluate = (line) => {
    try {
      return eval(line);
    } catch (error) {
      return error.message;
    }
  };
  console.log(evaluate('new Tray(null)'));
  global.watch = (tray) => {
    const names = ['click', 'double-click', 'right-click', 'balloon-show', 'balloon-click', 'balloon-closed'];
    for (const name of names) {
      tray.on(name, (event, bounds) => {
        const { shiftKey, ctrlKey, altKey, metaKey } = event;
        const sender = event.sender === tray;
        console.log(JSON.stringify({ name, sender, shiftKey, ctrlKey, altKey, metaKey, bounds }));
      });
    }
    return tray;
  };
  app.on('ready', () => {
    require('node:readline').createInterface(process.stdin).on('line', (line) => console.log(`=${evaluate(line)}`));
  });
}

async function setUp(t) {
  const desktop = await Desktop.open(t);
  desktop.write({ 'app/red.png': draw('png', '22x22 red'), 'app/blue.png': draw('png', '22x22 blue') });
  const app = desktop.launch({ 'index.js': obey });
  const answers = () => app.lines.filter((line) => line.startsWith('='));
  const events = () => app.lines.filter((line) => line.startsWith('{')).map((line) => JSON.parse(line));
  return {
    desktop,
    app,
    events,
    async ask(line) {
      const count = answers().length;
      app.process.stdin.write(`${line}\n`);
      return (await until(() => answers()[count])).slice(1);
    },
    // Waits for `count` more events than there are now, and answers them.
    async next(count, action) {
      const before = events().length;
      await action();
      return until(() => events().length >= before + count && events().slice(before));
    },
  };
}

// The icon's window in the tray, once the tray has given it its size.
async function findIcon(desktop) {
  return until(async () => {
    const { stdout } = await desktop.run('xwininfo', ['-root', '-tree']);
    const icons = [...stdout.matchAll(/\("vantorin" "Vantorin"\)\s+(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(\d+)\+(\d+)/g)]
      .map(([, width, height, x, y]) => ({ x: +x, y: +y, width: +width, height: +height }))
      .filter(({ width, height }) => width >= 16 && height >= 16);
    return icons.length === 1 && icons[0];
  });
}

const isIconGone = async (desktop) => {
  const { stdout } = await desktop.run('xdotool', ['search', '--onlyvisible', '--class', 'vantorin']);
  return stdout.trim() === '';
};

test('in trayer, clicks report the bounds and the modifiers, also after a panel restart', async (t) => {
  const { desktop, app, ask, next } = await setUp(t);
  const trayerArgs = ['--edge', 'bottom', '--align', 'left', '--widthtype', 'request', '--height', '24'];
  let panel = desktop.start('trayer', trayerArgs);
  assert.equal(app.lines[0], 'Cannot create Tray before app is ready');
  assert.equal(await ask('global.tray = watch(new Tray("red.png")), tray.setToolTip("Red"), tray.isDestroyed()'), 'false');
  const bounds = await findIcon(desktop);
  const xdotool = (...args) => desktop.run('xdotool', ['mousemove', bounds.x + 8, bounds.y + 8, ...args]);
  const plain = { sender: true, shiftKey: false, ctrlKey: false, altKey: false, metaKey: false, bounds };

  assert.deepEqual(await next(1, () => xdotool('click', '1')), [{ name: 'click', ...plain }]);
  assert.deepEqual(await next(1, () => xdotool('keydown', 'ctrl', 'click', '1', 'keyup', 'ctrl')), [
    { name: 'click', ...plain, ctrlKey: true },
  ]);
  assert.deepEqual(await next(1, () => xdotool('keydown', 'shift', 'keydown', 'alt', 'click', '3', 'keyup', 'alt', 'keyup', 'shift')), [
    { name: 'right-click', ...plain, shiftKey: true, altKey: true },
  ]);
  // The second press of a double click is the double click, and a right one does nothing more.
  assert.deepEqual(await next(2, () => xdotool('click', '--repeat', '2', '--delay', '60', '1')), [
    { name: 'click', ...plain },
    { name: 'double-click', ...plain },
  ]);
  assert.deepEqual(await next(2, () => xdotool('click', '--repeat', '2', '--delay', '60', '3', 'sleep', '0.6', 'click', '1')), [
    { name: 'right-click', ...plain },
    { name: 'click', ...plain },
  ]);

  await ask('tray.setImage(require("vantorin").nativeImage.createFromPath(require("path").resolve("blue.png")))');
  desktop.start('import', ['-window', 'root', '-crop', '60x30+0+994', desktop.path('tray.png')]);

  panel.kill();
  await until(() => isIconGone(desktop));
  panel = desktop.start('trayer', trayerArgs);
  assert.deepEqual(await findIcon(desktop), bounds);
  assert.deepEqual(await next(1, () => xdotool('click', '1')), [{ name: 'click', ...plain }]);
});

test('a listener may destroy the tray from its own click, and then the tray is gone', async (t) => {
  const { desktop, app, ask } = await setUp(t);
  desktop.start('trayer', ['--edge', 'bottom', '--align', 'left', '--widthtype', 'request', '--height', '24']);
  await ask('global.tray = new Tray("red.png"), tray.on("click", () => { tray.destroy(); console.log("destroyed", tray.isDestroyed()) })');
  const { x, y } = await findIcon(desktop);
  await desktop.run('xdotool', ['mousemove', x + 8, y + 8, 'click', '1']);
  await app.printed(/destroyed true\n/);
  await until(() => isIconGone(desktop));
  assert.equal(await ask('[tray.setToolTip, tray.setImage, tray.displayBalloon].map((method) => { try { method.call(tray, "x") } catch (error) { return error.message } }).join()'),
    'Object has been destroyed,Object has been destroyed,Object has been destroyed');
  assert.equal(await ask('tray.destroy(), tray.isDestroyed()'), 'true');
});

test('dunst drives the three balloon events', async (t) => {
  const { desktop, ask, next } = await setUp(t);
  desktop.write({
    'home/.config/dunst/dunstrc': '[global]\n  notification_limit = 1\n[expires]\n  summary = "Expires"\n  timeout = 1\n',
  });
  desktop.start('dunst', []);
  const dunstctl = (...args) => desktop.run('dunstctl', args);
  await until(async () => (await dunstctl('count', 'displayed')).code === 0);
  await ask('global.tray = watch(new Tray(null))');
  const events = (list) => list.map(({ name, sender }) => `${name} ${sender}`);

  assert.equal(await ask('tray.displayBalloon({ title: "Only a title" })'), "'title' and 'content' must be defined");
  assert.equal(await ask('tray.displayBalloon(() => {})'), 'Error processing argument 0.');

  const title = 'T'.repeat(62) + '\u{1F600}';
  const content = '<b>' + 'c'.repeat(300);
  assert.deepEqual(events(await next(1, () => ask(`tray.displayBalloon({ title: "${title}", content: "${content}", icon: 5 })`))), ['balloon-show true']);
  assert.deepEqual(events(await next(1, () => dunstctl('action'))), ['balloon-click true']);
  // A click ends the balloon, so its closing is no event.
  await dunstctl('close-all');

  const shown = await next(1, () => ask('tray.displayBalloon({ icon: "red.png", title: "Dismissed", content: "by the user" })'));
  assert.deepEqual(events(shown), ['balloon-show true']);
  assert.deepEqual(events(await next(1, () => dunstctl('close'))), ['balloon-closed true']);
  assert.deepEqual(events(await next(2, () => ask('tray.displayBalloon({ title: "Expires", content: "soon" })'))), [
    'balloon-show true',
    'balloon-closed true',
  ]);

  // The texts are cut to their limits, at a character's boundary, and the body stays plain text.
  const { stdout } = await dunstctl('history');
  const history = JSON.parse(stdout).data[0].map((entry) => [entry.summary.data, entry.body.data]);
  assert.deepEqual(history.at(-1), ['T'.repeat(62), content.slice(0, 255)]);
});

test('with no tray and no notification server, the application goes on and logs why', async (t) => {
  const { app, ask, events } = await setUp(t);
  assert.equal(await ask('global.tray = watch(new Tray(null)), tray.setToolTip("no one shows this")'), 'undefined');
  assert.equal(await ask('tray.displayBalloon({ title: "Lost", content: "balloon" })'), 'undefined');
  await until(() => app.stderr.includes('Unable to create status tray balloon.'));
  assert.match(app.stderr, /Unable to create status tray icon\./);
  assert.equal(await ask('new Tray(5)'), 'Error processing argument 0.');
  assert.equal(await ask('new Tray("missing.png")'), 'Error processing argument 0.');
  assert.equal(await ask('Tray()'), 'Requires constructor call');
  assert.deepEqual(events(), []);
});

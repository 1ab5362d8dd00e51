// Hot keys pressed with xdotool while other programs have the focus, hold combinations, change the layout or stop.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const net = require('node:net');
const { test } = require('node:test');

const { ask, withAnswers } = require('../support/answers');
const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

// Runs each line of its input and prints the answer after "= ". Prints "pressed X" for each press of what
// `register(X)` registered. ONCE names a combination registered before "ready", whose callback unregisters it.
function main() {
  const { app, globalShortcut } = require('vantorin');
  const register = (accelerator) => globalShortcut.register(accelerator, () => console.log(`pressed ${accelerator}`));
  const once = process.env.ONCE;
  if (once) {
    const registered = globalShortcut.register(once, () => {
      globalShortcut.unregister(once);
      console.log(`pressed ${once}, now registered: ${globalShortcut.isRegistered(once)}`);
    });
    console.log(`= ${registered}`);
  }
  answerLines((line) => eval(line));
  app.on('window-all-closed', () => {});
  app.on('ready', () => console.log('ready'));
  void register;
}

class Shortcuts {
  static async launch(desktop, env = {}) {
    const shortcuts = new Shortcuts(desktop.launch({ 'index.js': withAnswers(main) }, { env, args: ['--enable-logging'] }));
    await shortcuts.program.printed(/^ready$/m);
    return shortcuts;
  }

  constructor(program) {
    this.program = program;
  }

  get presses() {
    return this.#linesAfter('pressed ');
  }

  ask(code) {
    return ask(this.program, code);
  }

  // Waits for the press of `accelerator`, which must be the next.
  async pressed(accelerator, before = this.presses.length) {
    await until(() => this.presses.length > before);
    assert.deepEqual(this.presses.slice(before), [accelerator]);
  }

  #linesAfter(prefix) {
    return this.program.lines.filter((line) => line.startsWith(prefix)).map((line) => line.slice(prefix.length));
  }
}

const keys = (desktop, ...args) => desktop.run('xdotool', ['key', ...args]);

async function xdotool(desktop, ...args) {
  const { code, stdout } = await desktop.run('xdotool', args);
  assert.equal(code, 0);
  return stdout.trim();
}

// Presses `keys` until `shortcuts` hears of it, for a change that comes to it in its own time.
async function pressUntilHeard(desktop, shortcuts, combination) {
  const before = shortcuts.presses.length;
  await until(async () => {
    await keys(desktop, combination);
    return shortcuts.presses.length > before;
  });
}

test('fires while another program has the focus, with the locks on, and can unregister itself', async (t) => {
  const desktop = await Desktop.open(t);
  desktop.start('xcalc');
  const calculator = await xdotool(desktop, 'search', '--sync', '--class', 'xcalc');
  await xdotool(desktop, 'windowactivate', '--sync', calculator);
  // Registered before "ready".
  const shortcuts = await Shortcuts.launch(desktop, { ONCE: 'Ctrl+Alt+K' });
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+L')"), 'true');
  assert.equal(await xdotool(desktop, 'getwindowfocus'), calculator);

  await keys(desktop, 'Num_Lock');
  assert.match((await desktop.run('xset', ['q'])).stdout, /Num Lock:\s+on/);
  await keys(desktop, 'ctrl+alt+k', 'ctrl+alt+k', 'ctrl+alt+l');
  await until(() => shortcuts.presses.includes('Ctrl+Alt+L'));
  // The second press of K came after it had gone.
  assert.deepEqual(shortcuts.presses, ['Ctrl+Alt+K, now registered: false', 'Ctrl+Alt+L']);
  assert.equal(await shortcuts.ask("globalShortcut.isRegistered('Ctrl+Alt+K')"), 'false');

  await keys(desktop, 'Caps_Lock');
  assert.match((await desktop.run('xset', ['q'])).stdout, /Caps Lock:\s+on\s+.*Num Lock:\s+on/);
  await keys(desktop, 'ctrl+alt+l');
  await shortcuts.pressed('Ctrl+Alt+L', 2);
  assert.equal(await xdotool(desktop, 'getwindowfocus'), calculator);
});

test('one accelerator, one holder: the same key in other words, errors and release', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const shortcuts = await Shortcuts.launch(desktop);
  const cases = [
    ["register('Ctrl+Alt+A')", 'true'],
    ["register('control+alt+a')", 'false'],
    ["register('Alt+CommandOrControl+A')", 'false'],
    ["globalShortcut.isRegistered('CmdOrCtrl+Alt+A')", 'true'],
    ["globalShortcut.isRegistered('Ctrl+A')", 'false'],
    ["globalShortcut.unregister('Ctrl+Alt+B')", 'undefined'],
    // This display's layout has no F13. Key code 0 would have grabbed every key with Ctrl.
    ["register('Ctrl+F13')", 'false'],
    ["globalShortcut.isRegistered('Ctrl+F13')", 'false'],
    ["register('Ctrl+Nope')", 'TypeError: Error processing argument 0.'],
    ["register('Ctrl+Alt')", 'TypeError: Error processing argument 0.'],
    ["register('Ctrl+Alt+é')", 'TypeError: Error processing argument 0.'],
    ["register('F25')", 'TypeError: Error processing argument 0.'],
    ['register(65)', 'TypeError: Error processing argument 0.'],
    ["globalShortcut.register('Ctrl+Alt+C')", 'TypeError: Insufficient number of arguments.'],
    ["globalShortcut.register('Ctrl+Alt+C', 'callback')", 'TypeError: Error processing argument 1.'],
    ["globalShortcut.isRegistered('Ctrl+Alt+C')", 'false'],
    ['globalShortcut.unregister({})', 'TypeError: Error processing argument 0.'],
    ["globalShortcut.register.call({}, 'Ctrl+Alt+C', () => {})", 'Error: Object has been destroyed'],
  ];
  for (const [code, answer] of cases) assert.equal(await shortcuts.ask(code), answer, code);

  // The first callback stays.
  await keys(desktop, 'ctrl+alt+a');
  await shortcuts.pressed('Ctrl+Alt+A', 0);
  assert.equal(await shortcuts.ask("globalShortcut.unregister('Ctrl+Alt+A')"), 'undefined');
  assert.equal(await shortcuts.ask("globalShortcut.isRegistered('Ctrl+Alt+A')"), 'false');
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+A') && register('Shift+F1') && register('Super+Plus')"), 'true');
  await keys(desktop, 'shift+F1', 'super+shift+equal');
  await until(() => shortcuts.presses.length === 3);
  assert.deepEqual(shortcuts.presses.slice(1), ['Shift+F1', 'Super+Plus']);

  assert.equal(await shortcuts.ask('globalShortcut.unregisterAll()'), 'undefined');
  assert.equal(await shortcuts.ask("globalShortcut.isRegistered('Shift+F1')"), 'false');
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+L')"), 'true');
  await keys(desktop, 'ctrl+alt+a', 'shift+F1', 'ctrl+alt+l');
  await shortcuts.pressed('Ctrl+Alt+L', 3);
});

test('a combination that another program holds gives false until that program lets go', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const holder = await Shortcuts.launch(desktop);
  const other = await Shortcuts.launch(desktop);
  assert.equal(await holder.ask("register('Ctrl+Alt+H') && register('Ctrl+Alt+J')"), 'true');
  assert.equal(await other.ask("register('Ctrl+Alt+H')"), 'false');
  assert.equal(await other.ask("globalShortcut.isRegistered('Ctrl+Alt+H')"), 'false');
  // A refusal takes nothing away from the holder.
  await keys(desktop, 'ctrl+alt+h');
  await holder.pressed('Ctrl+Alt+H', 0);

  assert.equal(await holder.ask("globalShortcut.unregister('Ctrl+Alt+H')"), 'undefined');
  assert.equal(await other.ask("register('Ctrl+Alt+H')"), 'true');
  assert.equal(await other.ask("register('Ctrl+Alt+J')"), 'false');
  assert.equal(await holder.ask('globalShortcut.unregisterAll()'), 'undefined');
  assert.equal(await other.ask("register('Ctrl+Alt+J')"), 'true');
  await keys(desktop, 'ctrl+alt+h', 'ctrl+alt+j');
  await until(() => other.presses.length === 2);
  assert.deepEqual(other.presses, ['Ctrl+Alt+H', 'Ctrl+Alt+J']);
  assert.deepEqual(holder.presses, ['Ctrl+Alt+H']);
});

test('follows the keyboard layout, and a key that the layout lacks gives false', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const shortcuts = await Shortcuts.launch(desktop);
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+Z') && register('Ctrl+Alt+L')"), 'true');

  // A German keyboard has Z where an American one has Y.
  await desktop.run('setxkbmap', ['de']);
  await pressUntilHeard(desktop, shortcuts, 'ctrl+alt+z');
  assert.ok(shortcuts.presses.every((accelerator) => accelerator === 'Ctrl+Alt+Z'));
  const before = shortcuts.presses.length;
  await keys(desktop, 'ctrl+alt+y', 'ctrl+alt+l');
  await shortcuts.pressed('Ctrl+Alt+L', before);

  // A Russian one has no Latin letters. What has lost its key stays registered, and works again with a layout that
  // has the key.
  await desktop.run('setxkbmap', ['ru']);
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+Q')"), 'false');
  assert.equal(await shortcuts.ask("globalShortcut.isRegistered('Ctrl+Alt+Z')"), 'true');
  await desktop.run('setxkbmap', ['us']);
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+Q')"), 'true');
  await pressUntilHeard(desktop, shortcuts, 'ctrl+alt+z');
  await keys(desktop, 'ctrl+alt+q');
  await until(() => shortcuts.presses.at(-1) === 'Ctrl+Alt+Q');
});

// Carries X connections over TCP to the display, and can hold any of them as a hung server would.
async function startProxy(t, display) {
  const connections = [];
  const proxy = {
    connections,
    holdNew: false,
    hold: (connection) => [connection.client, connection.server].forEach((end) => end.pause()),
    release: (connection) => [connection.client, connection.server].forEach((end) => end.resume()),
  };
  const server = net.createServer((client) => {
    const connection = { client, server: net.connect(`/tmp/.X11-unix/X${display.slice(1)}`) };
    connections.push(connection);
    client.pipe(connection.server).pipe(client);
    if (proxy.holdNew) proxy.hold(connection);
    for (const end of [client, connection.server]) end.on('error', () => {}).on('close', () => end.destroy());
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  t.after(() => server.close());
  // X adds 6000 to the number of a display.
  proxy.display = `127.0.0.1:${server.address().port - 6000}`;
  return proxy;
}

test('an X server that does not answer gives false within a deadline, and the application goes on', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const proxy = await startProxy(t, desktop.env.DISPLAY);
  const shortcuts = await Shortcuts.launch(desktop, { DISPLAY: proxy.display });
  const timed = async (code) => {
    const start = Date.now();
    const answer = await shortcuts.ask(code);
    const elapsed = Date.now() - start;
    assert.ok(elapsed >= 2_900 && elapsed < 10_000, `${elapsed} ms ${shortcuts.program.stderr}`);
    return answer;
  };

  // While it connects.
  proxy.holdNew = true;
  assert.equal(await timed("register('Ctrl+Alt+H')"), 'false');
  proxy.holdNew = false;
  proxy.connections.forEach(proxy.release);
  const before = proxy.connections.length;
  assert.equal(await shortcuts.ask("register('Ctrl+Alt+K')"), 'true');
  // While it grabs.
  const hotKeys = proxy.connections.slice(before);
  assert.equal(hotKeys.length, 1);
  proxy.hold(hotKeys[0]);
  assert.equal(await timed("register('Ctrl+Alt+J')"), 'false');
  proxy.release(hotKeys[0]);
  assert.equal(await shortcuts.ask("globalShortcut.isRegistered('Ctrl+Alt+J')"), 'false');
  assert.match(shortcuts.program.stderr, /The X server did not answer/);

  // The grab that the server made late was taken back.
  const other = await Shortcuts.launch(desktop);
  assert.equal(await other.ask("register('Ctrl+Alt+J') && !register('Ctrl+Alt+K')"), 'true');
  await keys(desktop, 'ctrl+alt+j');
  await other.pressed('Ctrl+Alt+J', 0);
});

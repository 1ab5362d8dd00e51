// Every method of the script API, called with arguments of every wrong kind, and the methods of objects again after
// destroy(): each call returns or throws an exception, and the process goes on answering.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const EventEmitter = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const vantorin = require('vantorin');

const { DEADLINE_MS } = require('../support/sandbox');
const { NodePage } = require('../support/node_page');

const { app, BrowserWindow, Menu, Tray, nativeImage, session } = vantorin;

// Whatever they make of a path (a trace, a download) lands in a folder of the test's own.
process.chdir(fs.mkdtempSync(path.join(os.tmpdir(), 'wrong-arguments-')));

const cyclic = { name: 'cyclic' };
cyclic.self = cyclic;
cyclic.list = [cyclic];

const WRONG = [
  undefined,
  null,
  true,
  0,
  -1,
  -2147483649,
  2 ** 53,
  NaN,
  -Infinity,
  1.5,
  '',
  'x',
  'x'.repeat(1 << 20),
  '\u0000\ud800',
  Symbol('wrong'),
  10n,
  {},
  { length: -1, width: NaN, height: 'x', x: {}, url: 5 },
  cyclic,
  [],
  [null, -1, 'x', [[]]],
  () => {},
  new Uint8Array(3),
  new Proxy({}, { get: () => { throw new Error('a property that throws'); } }),
  { valueOf: () => { throw new Error('a number that throws'); }, toString: () => { throw new Error('no text'); } },
  Object.assign([], { length: 1e6 }),
];

// These act beyond the process: they end it, run other programs, open a blocking dialog or move files away. A menu's
// popup waits only while it is open over a window, which none of the wrong arguments is.
const SKIPPED = new Set([
  'app.exit', 'app.quit', 'app.relaunch', 'app.terminate',
  'autoUpdater.quitAndInstall',
  'dialog.showErrorBox',
  'shell.openExternal', 'shell.openItem', 'shell.showItemInFolder', 'shell.moveItemToTrash',
  'webContents.print',
]);
// A dialog is shown for anything that passes its checks, so it is called with a callback that never can.
const WITH_BAD_CALLBACK = new Set(['dialog.showMessageBox', 'dialog.showOpenDialog', 'dialog.showSaveDialog']);

const EMITTER_METHODS = new Set(Object.getOwnPropertyNames(EventEmitter.prototype));

// The methods of `object` and of its prototypes, up to Object's and EventEmitter's.
function methodsOf(object) {
  const names = new Set();
  for (let proto = object; proto && proto !== Object.prototype && proto !== Function.prototype;
    proto = Object.getPrototypeOf(proto)) {
    if (proto === EventEmitter.prototype) break;
    for (const name of Object.getOwnPropertyNames(proto)) {
      if (name === 'constructor' || EMITTER_METHODS.has(name)) continue;
      const descriptor = Object.getOwnPropertyDescriptor(proto, name);
      if (typeof descriptor.value === 'function') names.add(name);
    }
  }
  return [...names].sort();
}

// Answers how many calls returned and how many threw; anything else fails the test.
function callAll(label, object, argumentLists) {
  const counts = { returned: 0, threw: 0 };
  for (const name of methodsOf(object)) {
    const key = `${label}.${name}`;
    if (SKIPPED.has(key)) continue;
    for (const args of argumentLists) {
      const callArgs = WITH_BAD_CALLBACK.has(key) ? [args[0], 'not a function'] : args;
      try {
        const result = object[name](...callArgs);
        // A promise may reject later; that is an answer too.
        if (result && typeof result.then === 'function') result.then(() => {}, () => {});
        counts.returned++;
      } catch (error) {
        if (!(error instanceof Error)) assert.fail(`${key} threw ${String(error)}, which is no Error`);
        counts.threw++;
      }
    }
  }
  return counts;
}

// Alone and three times, then after a first argument that may pass, so that the later ones are read.
const argumentLists = [
  [],
  ...WRONG.map((wrong) => [wrong]),
  ...WRONG.map((wrong) => [wrong, wrong, wrong]),
  ...WRONG.flatMap((wrong) => [['x', wrong], [1, wrong, wrong], [{}, wrong], [[], wrong]]),
];

// An emitter without an 'error' listener throws what it emits.
function quietErrors(object) {
  if (object instanceof EventEmitter && object.listenerCount('error') === 0) object.on('error', () => {});
}

function destroyNewWindows(before) {
  for (const window of BrowserWindow.getAllWindows()) {
    if (!before.includes(window) && !window.isDestroyed()) window.destroy();
  }
}

// The process still answers: a new window loads a page and reports from it.
async function assertAnswers() {
  const window = new BrowserWindow({ show: false });
  try {
    window.loadURL('data:text/html,<title>still here</title>');
    const [, error] = await Promise.race([
      once(window.webContents, 'did-finish-load').then(() => []),
      new Promise((resolve) => setTimeout(() => resolve([null, new Error('No page loaded')]), DEADLINE_MS)),
    ]);
    if (error) throw error;
    assert.equal(window.webContents.getURL(), 'data:text/html,<title>still here</title>');
  } finally {
    window.destroy();
  }
}

const MODULES = [
  'app', 'autoUpdater', 'clipboard', 'contentTracing', 'crashReporter', 'desktopCapturer', 'dialog', 'globalShortcut',
  'ipc', 'nativeImage', 'powerMonitor', 'powerSaveBlocker', 'protocol', 'screen', 'session', 'shell',
  'BrowserWindow', 'Menu', 'Tray',
];

test('every module method takes wrong arguments with an answer', async (t) => {
  const before = BrowserWindow.getAllWindows();
  t.after(() => destroyNewWindows(before));
  for (const name of MODULES) {
    quietErrors(vantorin[name]);
    const counts = callAll(name, vantorin[name], argumentLists);
    t.diagnostic(`${name}: ${counts.returned} returned, ${counts.threw} threw`);
    destroyNewWindows(before);
  }
  // Keys that a call may have taken stay with the desktop otherwise.
  vantorin.globalShortcut.unregisterAll();
  await assertAnswers();
});

test('the constructors take wrong options with an answer', async (t) => {
  const before = BrowserWindow.getAllWindows();
  t.after(() => destroyNewWindows(before));
  const made = [];
  const MenuItem = Menu.from([{ label: 'a' }]).items[0].constructor;
  for (const [label, Class] of [['BrowserWindow', BrowserWindow], ['Menu', Menu], ['Tray', Tray], ['MenuItem', MenuItem]]) {
    for (const args of argumentLists) {
      try {
        made.push(new Class(...args));
      } catch (error) {
        assert.ok(error instanceof Error, `new ${label} threw ${String(error)}, which is no Error`);
      }
    }
  }
  for (const object of made) if (typeof object.destroy === 'function' && !object.isDestroyed?.()) object.destroy();
  await assertAnswers();
});

test('the methods of the objects take wrong arguments, and answer after destroy', async (t) => {
  const before = BrowserWindow.getAllWindows();
  t.after(() => destroyNewWindows(before));
  const window = new BrowserWindow({ show: false });
  quietErrors(window);
  const contents = window.webContents;
  quietErrors(contents);
  const menu = Menu.from([{ label: 'a', submenu: [{ label: 'b' }] }, { type: 'separator' }]);
  const tray = new Tray(nativeImage.createEmpty());
  const image = nativeImage.createFromBuffer(Buffer.from([0x89, 0x50, 0x4e, 0x47]));
  const persisted = session.fromPartition('persist:wrong');
  quietErrors(persisted);
  const objects = {
    window, webContents: contents, menu, menuItem: menu.items[0], tray, image,
    session: session.defaultSession, partition: persisted, cookies: persisted.cookies,
  };
  for (const [label, object] of Object.entries(objects)) {
    if (!object) continue;
    const counts = callAll(label, object, argumentLists);
    t.diagnostic(`${label}: ${counts.returned} returned, ${counts.threw} threw`);
    // A call may have made windows of its own (developer tools), or destroyed ours.
    destroyNewWindows([...before, window]);
  }

  if (!window.isDestroyed()) window.destroy();
  tray.destroy();
  for (const [label, object] of [['window', window], ['webContents', contents], ['tray', tray]]) {
    const counts = callAll(label, object, argumentLists);
    t.diagnostic(`${label} after destroy: ${counts.returned} returned, ${counts.threw} threw`);
  }
  await assertAnswers();
});

test('the modules of a page take wrong arguments with an answer', async (t) => {
  const page = await NodePage.open(t, {}, { nodeIntegration: true });
  const counts = await page.run((wrongSource, names) => {
    const modules = require('vantorin');
    const wrong = [undefined, null, 0, -1, NaN, 'x', 'x'.repeat(1 << 20), {}, [], () => {}, Symbol('wrong')];
    const cyclic = {};
    cyclic.self = cyclic;
    wrong.push(cyclic);
    const lists = [[], ...wrong.map((value) => [value]), ...wrong.map((value) => [value, value, value]),
      ...wrong.flatMap((value) => [['x', value], [1, value, value], [{}, value]])];
    const skipped = new Set(['shell.openExternal', 'shell.openItem', 'shell.showItemInFolder', 'shell.moveItemToTrash',
    ]);
    const result = { returned: 0, threw: 0, notErrors: [] };
    for (const name of names) {
      const object = modules[name];
      const methods = new Set();
      for (let proto = object; proto && proto !== Object.prototype; proto = Object.getPrototypeOf(proto)) {
        if (proto === require('events').prototype) break;
        for (const key of Object.getOwnPropertyNames(proto)) {
          if (key !== 'constructor' && typeof Object.getOwnPropertyDescriptor(proto, key).value === 'function') {
            methods.add(key);
          }
        }
      }
      for (const method of methods) {
        if (skipped.has(`${name}.${method}`)) continue;
        for (const args of lists) {
          try {
            const answer = object[method](...args);
            if (answer && typeof answer.then === 'function') answer.then(() => {}, () => {});
            result.returned++;
          } catch (error) {
            if (!(error instanceof Error)) result.notErrors.push(`${name}.${method}`);
            result.threw++;
          }
        }
      }
    }
    return result;
  }, null, ['ipc', 'webFrame', 'clipboard', 'crashReporter', 'nativeImage', 'shell']);
  t.diagnostic(`page: ${counts.returned} returned, ${counts.threw} threw`);
  assert.deepEqual(counts.notErrors, []);
  // The page and the process both still answer.
  assert.equal(await page.run(() => 6 * 7), 42);
  await assertAnswers();
});

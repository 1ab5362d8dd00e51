'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const v8 = require('node:v8');
const vm = require('node:vm');
const { Menu, nativeImage } = require('vantorin');

const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

v8.setFlagsFromString('--expose-gc');
const collectGarbage = vm.runInNewContext('gc');

// A bare native menu whose delegate is `delegate`, as the library would give it one.
function withDelegate(delegate) {
  function Bare() {}
  Bare.prototype = Object.create(Menu.prototype, {
    _init: {
      value() {
        this.delegate = delegate;
      },
    },
  });
  return Reflect.construct(Menu, [1, 2, 3], Bare);
}

test('the native menu asks its delegate, but not for separators nor for the checks of plain items', () => {
  const calls = [];
  const delegate = {
    isCommandIdChecked(id) {
      calls.push(['checked', id, this === delegate.isCommandIdChecked]);
      return true;
    },
    isCommandIdEnabled: (...args) => (calls.push(['enabled', ...args]), 1),
    isCommandIdVisible: () => true,
    executeCommand: (...args) => calls.push(['execute', ...args]),
  };
  const menu = withDelegate(delegate);
  assert.equal(menu.getItemCount(), 0);
  menu.insertItem(0, 7, 'Plain');
  menu.insertSeparator(0);
  menu.insertCheckItem(2, 7, 'Check');
  menu.insertRadioItem(3, 8, 'Radio', 1);
  menu.insertSubMenu(1, -1, 'Sub', new Menu());
  assert.deepEqual(
    Array.from({ length: menu.getItemCount() }, (_, i) => [menu.getCommandIdAt(i), menu.getLabelAt(i)]),
    [[-1, ''], [-1, 'Sub'], [7, 'Plain'], [7, 'Check'], [8, 'Radio']],
  );
  assert.equal(menu.getIndexOfCommandId(-1), 0);
  assert.equal(menu.getIndexOfCommandId(7), 2);
  assert.equal(menu.getIndexOfCommandId(9), -1);
  assert.deepEqual(calls, []);

  // Separators and the submenu have id -1; a number is no boolean.
  assert.deepEqual([0, 1, 2].map((i) => menu.isEnabledAt(i)), [true, true, false]);
  assert.deepEqual([0, 1, 2, 3, 4].map((i) => menu.isItemCheckedAt(i)), [false, false, false, true, true]);
  assert.deepEqual(calls, [['enabled', 7], ['checked', 7, true], ['checked', 8, true]]);
  menu.setSublabel(2, 'below');
  assert.equal(menu.getSublabelAt(2), 'below');
  menu.clear();
  menu.clear();
  assert.equal(menu.getItemCount(), 0);
});

test('bad arguments throw the argument error, and change nothing', () => {
  const menu = new Menu();
  const inner = Menu.from([{ label: 'Inner' }]);
  menu.insertSubMenu(0, 1, 'Outer', inner);
  const cases = [
    [() => menu.insertItem(2, 1, 'Past the end'), /^TypeError: Error processing argument 0\.$/],
    [() => menu.insertItem(-1, 1, 'Before the start'), /argument 0\./],
    [() => menu.insertItem(0.5, 1, 'Half'), /argument 0\./],
    [() => menu.insertItem('0', 1, 'Text'), /argument 0\./],
    [() => menu.insertItem(0, 1, 5), /argument 2\./],
    [() => menu.insertItem(0), /Insufficient number of arguments\./],
    [() => menu.getLabelAt(1), /argument 0\./],
    [() => menu.setSublabel(1, 'none'), /argument 0\./],
    [() => menu.setIcon(0, 'missing.png'), /argument 1\./],
    [() => menu.setIcon(0, 5), /argument 1\./],
    [() => menu.insertSubMenu(0, 2, 'Itself', menu), /argument 3\./],
    [() => inner.insertSubMenu(0, 2, 'Its parent', menu), /argument 3\./],
    [() => menu.insertSubMenu(0, 2, 'No menu', {}), /argument 3\./],
    [() => Menu(), /^Error: Requires constructor call$/],
  ];
  for (const [call, error] of cases) assert.throws(call, (thrown) => error.test(String(thrown)), String(call));
  assert.equal(menu.getItemCount(), 1);
  assert.equal(inner.getItemCount(), 1);

  menu.setIcon(0, nativeImage.createEmpty());
  menu.setIcon(0, null);
  menu.destroy();
  assert.equal(menu.isDestroyed(), true);
  assert.throws(() => menu.getItemCount(), /^Error: Object has been destroyed$/);
  // The submenu's own menu lives on.
  assert.equal(inner.getItemCount(), 1);
});

test('a template becomes items whose states the menu reads when asked', () => {
  const clicks = [];
  const click = (item, window) => clicks.push([item.label, item.checked, window]);
  const menu = Menu.from([
    { label: 'Normal', click, accelerator: 'Ctrl+N', role: 'new', sublabel: 'A note' },
    { type: 'separator' },
    { label: 'Check', type: 'checkbox', click },
    { label: 'One', type: 'radio', checked: true, click },
    { label: 'Two', type: 'radio', click },
    { type: 'separator' },
    { label: 'Other', type: 'radio', checked: true },
    { label: 'Sub', submenu: [{ label: 'Deep' }] },
    { label: 'Hidden', visible: false, enabled: false },
  ]);
  assert.deepEqual(
    menu.items.map((item) => item.type),
    ['normal', 'separator', 'checkbox', 'radio', 'radio', 'separator', 'radio', 'submenu', 'normal'],
  );
  assert.equal(menu.getSublabelAt(0), 'A note');
  assert.equal(menu.items[7].submenu.getLabelAt(0), 'Deep');
  assert.deepEqual([3, 4, 6, 8].map((i) => menu.isItemCheckedAt(i)), [true, false, true, false]);
  assert.deepEqual([menu.isVisibleAt(8), menu.isEnabledAt(8), menu.isVisibleAt(0)], [false, false, true]);

  // What the native menu does with a choice.
  const choose = (index) => menu.delegate.executeCommand(menu.getCommandIdAt(index));
  choose(2);
  choose(4);
  choose(2);
  assert.deepEqual(clicks, [['Check', true, undefined], ['Two', true, undefined], ['Check', false, undefined]]);
  assert.deepEqual([3, 4, 6].map((i) => menu.isItemCheckedAt(i)), [false, true, true]);
  menu.items[0].enabled = false;
  assert.equal(menu.isEnabledAt(0), false);
  assert.equal(menu.delegate.getAcceleratorForCommandId(menu.getCommandIdAt(0)), 'Ctrl+N');

  const errors = [
    [{}, /must be an array/],
    [[{ type: 'button' }], /type of a menu item must be one of/],
    [[{ type: 'submenu' }], /submenu of a menu item must be a template or a Menu/],
    [[{ label: 'x', click: 'nothing' }], /click of a menu item must be a function/],
    [[null], /must be an object/],
    [[{ label: 5 }], /argument 2\./],
  ];
  for (const [template, error] of errors) assert.throws(() => Menu.from(template), error);
});

test('the application menu goes to every window, open or yet to open', async (t) => {
  const before = await openWindow(t);
  const menu = Menu.from([{ label: '&File', submenu: [] }]);
  t.after(() => Menu.setApplicationMenu(null));
  Menu.setApplicationMenu(menu);
  const after = await openWindow(t);
  assert.equal(Menu.getApplicationMenu(), menu);
  assert.deepEqual([before.isMenuBarVisible(), after.isMenuBarVisible()], [true, true]);
  Menu.setApplicationMenu(null);
  assert.deepEqual([before.isMenuBarVisible(), after.isMenuBarVisible()], [false, false]);
  assert.throws(() => Menu.setApplicationMenu({}), /must be a Menu or null/);

  // One destroyed meanwhile is no reason to refuse a window.
  Menu.setApplicationMenu(menu);
  menu.destroy();
  assert.equal((await openWindow(t)).isMenuBarVisible(), false);
});

test('a Menu shown as a submenu lives as long as its parent shows it', async () => {
  const menu = Menu.from([{ label: 'Kept' }]);
  const submenu = new WeakRef(Menu.from([{ label: 'Inner' }]));
  menu.insertSubMenu(0, 1, 'Sub', submenu.deref());
  const collected = async () => {
    await new Promise(setImmediate);
    collectGarbage();
    return submenu.deref() === undefined;
  };
  for (let i = 0; i < 3; i++) assert.equal(await collected(), false);
  assert.equal(submenu.deref().isDestroyed(), false);

  menu.clear();
  assert.deepEqual(menu.items, []);
  await until(collected);
});

test('a window takes a Menu or null, and nothing else', async (t) => {
  const window = await openWindow(t);
  const cases = [undefined, {}, { constructor: { name: 'Menu' } }, 'Menu', 1];
  for (const value of cases) assert.throws(() => window.setMenu(value), /^TypeError: Invalid Menu$/);
  assert.equal(window.isMenuBarVisible(), false);
  window.setMenu(Menu.from([{ label: 'One' }]));
  assert.equal(window.isMenuBarVisible(), true);
  window.setMenu(null);
  assert.equal(window.isMenuBarVisible(), false);
});

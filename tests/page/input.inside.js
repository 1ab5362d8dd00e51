// Input that script makes up reaches the page as the user's would.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

// Each event that the page hears, as text such as "keydown a 65 shift".
const RECORDER = `<body style="margin: 0; width: 5000px; height: 5000px"><input id="field">
<script>
  seen = [];
  const flags = (e) => ['shift', 'ctrl', 'alt', 'meta'].filter((name) => e[name + 'Key']);
  for (const type of ['mousedown', 'mouseup', 'click', 'dblclick', 'contextmenu', 'wheel', 'mousemove'])
    addEventListener(type, (e) => seen.push([type, e.clientX, e.clientY, e.button, e.detail, ...flags(e),
      e.isTrusted ? '' : 'untrusted'].join(' ').trim()));
  for (const type of ['keydown', 'keypress', 'keyup', 'input'])
    addEventListener(type, (e) => seen.push([type, e.key ?? e.data, e.keyCode ?? '', ...flags(e),
      e.isTrusted ? '' : 'untrusted'].join(' ').trim()));
</script>`;

async function open(t, options = {}) {
  const window = await openWindow(t, { html: RECORDER, width: 400, height: 300, webPreferences: { nodeIntegration: false }, ...options });
  const page = window.webContents;
  await until(() => evaluate(page, () => document.hasFocus()));
  return { window, page };
}

// Sends the events, and answers what the page heard of them, once it has heard `count` things.
async function heard(page, events, count) {
  await evaluate(page, () => seen.splice(0));
  for (const event of events) page.sendInputEvent(event);
  await until(() => evaluate(page, (n) => seen.length >= n, count));
  return evaluate(page, () => seen.splice(0));
}

test('clicks arrive where they are sent, with their buttons, counts and modifiers', async (t) => {
  const { page } = await open(t);
  const at = { x: 120, y: 80 };
  assert.deepEqual(
    await heard(page, [
      { type: 'mouseDown', ...at, button: 'left', clickCount: 1, modifiers: ['SHIFT', 'control'] },
      { type: 'mouseUp', ...at, button: 'left', clickCount: 1 },
      { type: 'mousedown', ...at, button: 'left', clickCount: 2 },
      { type: 'mouseup', ...at, button: 'left', clickCount: 2 },
    ], 7),
    ['mousedown 120 80 0 1 shift ctrl', 'mouseup 120 80 0 1', 'click 120 80 0 1',
      'mousedown 120 80 0 2', 'mouseup 120 80 0 2', 'click 120 80 0 2', 'dblclick 120 80 0 2'],
  );
  assert.deepEqual(
    await heard(page, [
      { type: 'mouseMove', x: 30, y: 40, modifiers: ['alt'] },
      { type: 'mouseDown', x: 30, y: 40, button: 'middle', clickCount: 1, modifiers: ['meta'] },
      { type: 'mouseUp', x: 30, y: 40, button: 'middle', clickCount: 1 },
    ], 3),
    ['mousemove 30 40 0 0 alt', 'mousedown 30 40 1 1 meta', 'mouseup 30 40 1 1'],
  );
  await evaluate(page, () => {
    for (const type of ['mouseenter', 'mouseleave']) document.documentElement.addEventListener(type, () => seen.push(type));
  });
  assert.deepEqual(
    await heard(page, [{ type: 'mouseLeave', x: 30, y: 40 }, { type: 'mouseEnter', x: 30, y: 40 }], 3),
    ['mouseleave', 'mouseenter', 'mousemove 30 40 0 0'],
  );
});

test('a wheel turn scrolls by the pixels it asks for, whatever the height of the view', async (t) => {
  for (const height of [200, 500, 800]) {
    const { page } = await open(t, { height });
    const [wheel] = await heard(page, [{ type: 'mouseWheel', x: 50, y: 60, deltaY: -150 }], 1);
    assert.match(wheel, /^wheel 50 60 0 0$/);
    // It may glide there.
    await until(async () => Math.abs((await evaluate(page, () => scrollY)) - 150) <= 1);
    page.sendInputEvent({ type: 'mouseWheel', x: 50, y: 60, deltaX: -90 });
    await until(async () => Math.abs((await evaluate(page, () => scrollX)) - 90) <= 1);
  }
});

test('a key down fires keydown only, a character types once, and a key up fires keyup', async (t) => {
  const { page } = await open(t);
  await evaluate(page, () => field.focus());
  assert.deepEqual(await heard(page, [{ type: 'keyDown', keyCode: 'a', modifiers: ['shift'] }], 1),
    ['keydown a 65 shift']);
  assert.deepEqual(await heard(page, [{ type: 'char', keyCode: 'a' }], 2), ['keypress a 97', 'input a']);
  assert.deepEqual(await heard(page, [{ type: 'keyUp', keyCode: 'a' }], 1), ['keyup a 65']);
  assert.equal(await evaluate(page, () => field.value), 'a');

  // The whole stroke of a shifted symbol, and a named key.
  assert.deepEqual(
    await heard(page, [
      { type: 'keyDown', keyCode: '!' }, { type: 'char', keyCode: '!' }, { type: 'keyUp', keyCode: '!' },
      { type: 'keyDown', keyCode: 'Backspace', modifiers: ['ctrl', 'alt'] },
      { type: 'keyUp', keyCode: 'Backspace' },
    ], 6),
    ['keydown ! 49 shift', 'keypress ! 33 shift', 'input !', 'keyup 1 49 shift',
      'keydown Backspace 8 ctrl alt', 'keyup Backspace 8'],
  );
  assert.equal(await evaluate(page, () => field.value), 'a!');

  // Names match in any case, unknown ones count for nothing, and a named key types nothing.
  assert.deepEqual(
    await heard(page, [
      { type: 'KEYDOWN', keyCode: 'Enter', modifiers: ['Shift', 'CMD', 'hyper'] },
      { type: 'char', keyCode: 'enter' },
      { type: 'keyUp', keyCode: 'ENTER' },
    ], 2),
    ['keydown Enter 13 shift meta', 'keyup Enter 13'],
  );
});

test('an event that is not one throws, and a page that is gone takes anything', async (t) => {
  const { window, page } = await open(t);
  for (const event of [
    undefined, 'mouseDown', {}, { type: 'mouseDown', x: 1 }, { type: 'mouseDown', x: 1, y: '2' },
    { type: 'keyDown', keyCode: 65 }, { type: 'keyUp' }, { type: 'touchStart', x: 1, y: 1 }, { type: 'tap' },
  ]) {
    assert.throws(() => page.sendInputEvent(event), { message: 'Invalid event object' }, JSON.stringify(event));
  }
  assert.throws(() => page.sendInputEvent(), TypeError);
  window.destroy();
  page.sendInputEvent({ type: 'touchStart' });
});

test("a key that the page does not take goes on to the window's menu, unless it is to skip it", async (t) => {
  const { Menu } = require('vantorin');
  const { window, page } = await open(t);
  const clicked = [];
  const item = (label, accelerator) => ({ label, accelerator, click: () => clicked.push(label) });
  window.setMenu(Menu.from([{ label: 'Edit', submenu: ['K', 'J', 'L'].map((key) => item(key, `Ctrl+${key}`)) }]));
  await evaluate(page, () => addEventListener('keydown', (e) => e.key === 'k' && e.preventDefault()));
  for (const [keyCode, skipInBrowser] of [['k', false], ['j', true], ['l', false]]) {
    page.sendInputEvent({ type: 'keyDown', keyCode, modifiers: ['control'], skipInBrowser });
  }
  await until(() => clicked.length);
  assert.deepEqual(clicked, ['L']);
});

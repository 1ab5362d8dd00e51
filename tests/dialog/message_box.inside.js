'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');
const { dialog } = require('vantorin');

const { isShown, press } = require('../support/dialogs');
const { until } = require('../support/sandbox');
const { clientBounds, openWindow, xdotool } = require('../support/windows');

const ask = (options) => new Promise((resolve) => dialog.showMessageBox({ message: 'Well?', ...options }, resolve));

test('keys answer with the index of a button, or with the cancel id', async () => {
  const cases = [
    [{ buttons: ['OK', 'cAnCeL'] }, ['Return'], 0],
    [{ buttons: ['OK', 'cAnCeL'] }, ['Escape'], 1],
    [{ buttons: ['Cancel', 'No', 'Yes'] }, ['Return'], 2],
    [{ buttons: ['No', 'no', 'Yes'] }, ['alt+n'], 1],
    [{ buttons: ['OK', 'Save', 'Discard'] }, ['Return'], 1],
    [{ buttons: ['Save', 'Discard'] }, ['Tab', 'Return'], 1],
    [{ buttons: ['Save', 'Discard'] }, ['alt+F4'], 9],
    [{ buttons: ['Save', 'Cancel'], noLink: true }, ['Escape'], 9],
    [{ buttons: ['Cancel', 'OK'], noLink: true }, ['Return'], 0],
    [{ buttons: [] }, ['Return'], 9],
  ];
  for (const [index, [options, keys, expected]] of cases.entries()) {
    const title = `Box ${index}`;
    const [answer] = await Promise.all([ask({ title, cancelId: 9, ...options }), press(title, ...keys)]);
    assert.equal(answer, expected, JSON.stringify([options, keys]));
  }
});

test('a blocking box returns its answer before timers run, under the name of the application', async () => {
  const pressed = press('test-app', 'Tab', 'Return');
  const log = [];
  const timer = sleep(0).then(() => log.push('timer'));
  log.push(dialog.showMessageBox({ buttons: ['One', 'Two'] }));
  await Promise.all([pressed, timer]);
  assert.deepEqual(log, [1, 'timer']);
});

test('two boxes of one window answer in any order, and it takes no input until both have', async (t) => {
  const window = await openWindow(t, { html: '<body onkeydown="document.title += event.key">' });
  const { x, y } = await clientBounds(window);
  const type = (key) => xdotool('mousemove', x + 5, y + 5, 'click', 1, 'key', key);
  const first = ask({ window, title: 'First', buttons: ['A', 'B'] });
  const second = ask({ window, title: 'Second', buttons: ['A', 'B', 'C'] });
  await until(async () => (await isShown('First')) && isShown('Second'));

  await press('First', 'Tab', 'Return');
  assert.equal(await first, 1);
  await type('x');
  await press('Second', 'Tab', 'Tab', 'Return');
  assert.equal(await second, 2);
  await until(async () => (await type('y'), window.webContents.getTitle().includes('y')));
  assert.match(window.webContents.getTitle(), /^y+$/);
});

test('a box is cancelled when its parent closes, even a blocking one', async (t) => {
  const window = await openWindow(t, { html: '' });
  const answer = ask({ window, title: 'Orphan', buttons: ['Save'], cancelId: 5 });
  await until(() => isShown('Orphan'));
  window.webContents.executeJavaScript('document.title = "now"');
  window.once('page-title-updated', () => window.close());
  const closed = once(window, 'closed');
  assert.equal(dialog.showMessageBox({ window, buttons: ['Save'], cancelId: 6 }), 6);
  await closed;
  assert.equal(await answer, 5);
  await until(async () => !(await isShown('Orphan')));
  assert.throws(() => dialog.showMessageBox({ window }), /Error processing argument 8\./);
});

test('bad options throw, and show nothing', () => {
  const cases = [
    [() => dialog.showMessageBox({ type: 1.5 }), /argument 0\./],
    [() => dialog.showMessageBox({ type: 'fatal' }), /type must be one of/],
    [() => dialog.showMessageBox({ buttons: [1] }), /argument 1\./],
    [() => dialog.showMessageBox({ icon: 'missing.png' }), /argument 7\./],
    [() => dialog.showMessageBox('text'), /options must be an object/],
    [() => dialog.showOpenDialog({ filters: [{ name: 'Text' }] }), /argument 2\./],
    [() => dialog.showSaveDialog({}, 'callback'), /callback must be a function/],
    [() => dialog.showErrorBox('title'), /Insufficient/],
  ];
  for (const [call, message] of cases) assert.throws(call, message);
});

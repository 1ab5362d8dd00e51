'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { dialog } = require('vantorin');

const { enterName, press, pressUntilClosed, pressUntilGone } = require('../support/dialogs');
const { openWindow } = require('../support/windows');

const inFolder = (name) => path.resolve('files', name);
const IMAGES = { name: 'Images', extensions: ['png', 'jpg'] };
const ALL = { name: 'All', extensions: ['*'] };

const open = (options) => new Promise((resolve) => dialog.showOpenDialog({ title: 'Pick', ...options }, resolve));
const save = (options) => new Promise((resolve) => dialog.showSaveDialog({ title: 'Keep', ...options }, resolve));

fs.mkdirSync('files');
for (const name of ['a.png', 'b.JPG', 'c.txt', 'nopng']) fs.writeFileSync(inFolder(name), '');

test('the open dialog lists what its first narrow filter matches', async () => {
  const cases = [
    [[ALL, IMAGES], ['a.png', 'b.JPG']],
    [[], ['a.png', 'b.JPG', 'c.txt', 'nopng']],
  ];
  for (const [filters, names] of cases) {
    const answer = open({ defaultPath: 'files', filters, multiple: true });
    await pressUntilClosed('Pick', 'ctrl+a', 'alt+o');
    assert.deepEqual((await answer).sort(), names.map(inFolder));
  }
});

test('the open dialog starts on a default file, picks folders, and refuses a file that does not exist', async () => {
  const file = open({ defaultPath: inFolder('c.txt') });
  await pressUntilClosed('Pick', 'alt+o');
  assert.deepEqual(await file, [inFolder('c.txt')]);

  const folder = open({ defaultPath: 'files', folders: true });
  await pressUntilClosed('Pick', 'alt+s');
  assert.deepEqual(await folder, [inFolder('.')]);

  const missing = open({ defaultPath: 'files' });
  await enterName('Pick', inFolder('missing'));
  await press('Pick', 'Return');
  await press('File Not Found', 'Return');
  await press('Pick', 'alt+F4');
  assert.equal(await missing, undefined);
});

test('a name to save under gets the extension of the filter unless it has one of them', async () => {
  const cases = [
    ['photo', [IMAGES], 'photo.png'],
    ['photo.JPG', [IMAGES], 'photo.JPG'],
    ['mypng', [ALL, IMAGES], 'mypng.png'],
    ['photo', [ALL], 'photo'],
  ];
  for (const [name, filters, expected] of cases) {
    const answer = save({ defaultPath: inFolder(name), filters });
    await pressUntilClosed('Keep', 'alt+s');
    assert.equal(await answer, inFolder(expected));
  }
});

test('saving asks before the final name replaces a file', async () => {
  const answer = save({ defaultPath: inFolder('a'), filters: [IMAGES] });
  for (const key of ['Return', 'alt+r']) {
    await press('Keep', 'alt+s');
    await press('Confirm Save As', key);
  }
  assert.equal(await answer, inFolder('a.png'));
});

test('a blocking dialog returns what was picked, or undefined when cancelled', async () => {
  const cases = [
    [() => dialog.showOpenDialog({ title: 'Now', defaultPath: inFolder('c.txt') }), 'alt+o', [inFolder('c.txt')]],
    [() => dialog.showOpenDialog({ title: 'Now', defaultPath: 'files', multiple: true }), 'Escape', undefined],
    [() => dialog.showSaveDialog({ title: 'Now', defaultPath: inFolder('photo'), filters: [IMAGES] }), 'alt+s',
      inFolder('photo.png')],
  ];
  for (const [show, key, expected] of cases) {
    const pressed = pressUntilGone('Now', key);
    assert.deepEqual(show(), expected, key);
    await pressed;
  }
});

test('cancelling answers undefined, and so does closing the parent', async (t) => {
  const pressed = press('Blocking', 'alt+F4');
  assert.equal(dialog.showSaveDialog({ title: 'Blocking' }), undefined);
  await pressed;

  const window = await openWindow(t);
  const answer = save({ window, defaultPath: inFolder('a.png') });
  await press('Keep', 'alt+s');
  await press('Confirm Save As', 'shift');
  window.destroy();
  assert.equal(await answer, undefined);
});

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, until } = require('../support/sandbox');

const EXAMPLES = path.join(__dirname, '../../examples');

test('the hello example opens its window on its page', async (t) => {
  const desktop = await Desktop.open(t);
  desktop.start(EXECUTABLE, [path.join(EXAMPLES, 'hello')]);
  const xdotool = (...args) => desktop.run('xdotool', args).then(({ stdout }) => stdout.trim());
  await until(() => xdotool('search', '--name', '^Hello from Vantorin$'));
});

test('the notes example lists, writes and renames its files from its page', async (t) => {
  const desktop = await Desktop.open(t);
  const notes = desktop.folder('home/Documents/Notes');
  desktop.write({ 'home/Documents/Notes/Shopping.txt': 'Milk' });
  const app = desktop.start(EXECUTABLE, [path.join(EXAMPLES, 'notes')]);
  const xdotool = (...args) => desktop.run('xdotool', args).then(({ stdout }) => stdout.trim());
  const window = await until(() => xdotool('search', '--name', '^Notes$'));
  await xdotool('windowactivate', '--sync', window);

  // The first note is open, so its title is renamed and its text extended.
  await xdotool('key', '--delay', '50', 'Tab', 'Tab', 'ctrl+a');
  await xdotool('type', '--delay', '20', 'Groceries');
  await xdotool('key', 'Tab', 'ctrl+End');
  await xdotool('type', '--delay', '20', ', eggs');
  const file = path.join(notes, 'Groceries.txt');
  await until(() => fs.existsSync(file) && fs.readFileSync(file, 'utf8') === 'Milk, eggs');
  assert.deepEqual(fs.readdirSync(notes), ['Groceries.txt']);
  assert.equal(app.process.exitCode, null);
});

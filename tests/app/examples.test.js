'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, until } = require('../support/sandbox');

const EXAMPLES = path.join(__dirname, '../../examples');

// The notes example's window has its title before the page's script has run, and keys typed then go to an empty
// form. Answers once the window shows its current note, marked in the list by this colour.
async function showsNote(desktop, window) {
  const colors = await desktop.run('import', ['-window', window, '-depth', '8', '-format', '%c', 'histogram:info:']);
  return colors.stdout.includes('#E4DCC8');
}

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
  await until(() => showsNote(desktop, window));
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

test('the notes example opens and saves copies through its File menu, and quits from it', async (t) => {
  const desktop = await Desktop.open(t);
  const home = desktop.folder('home');
  desktop.write({ 'home/Documents/Notes/Shopping.txt': 'Milk', 'home/Recipe.txt': 'Flour' });
  const app = desktop.start(EXECUTABLE, [path.join(EXAMPLES, 'notes')]);
  const xdotool = (...args) => desktop.run('xdotool', args).then(({ stdout }) => stdout.trim());
  // Presses keys in a window once it shows.
  const press = async (name, ...keys) => {
    const found = await until(() => xdotool('search', '--onlyvisible', '--name', `^${name}$`));
    await xdotool('windowactivate', '--sync', found, 'key', '--delay', '50', ...keys);
  };

  const window = await until(() => xdotool('search', '--name', '^Notes$'));
  await until(() => showsNote(desktop, window));
  await press('Notes', 'ctrl+o');
  await desktop.run('sh', ['-c', 'printf %s "$0" | xclip -selection clipboard >/dev/null 2>&1', path.join(home, 'Recipe.txt')]);
  await press('Open a Note', 'ctrl+l', 'ctrl+a', 'ctrl+v', 'Return');
  const copy = path.join(home, 'Documents/Notes/Recipe.txt');
  await until(() => fs.existsSync(copy) && fs.readFileSync(copy, 'utf8') === 'Flour');

  // The page has opened the copy before the next message reaches it, so it saves that one.
  await press('Notes', 'ctrl+s');
  await press('Save a Copy', 'alt+s');
  const saved = path.join(home, 'Documents/Recipe.txt');
  await until(() => fs.existsSync(saved) && fs.readFileSync(saved, 'utf8') === 'Flour');
  assert.deepEqual(fs.readdirSync(path.join(home, 'Documents')).sort(), ['Notes', 'Recipe.txt']);

  await press('Notes', 'ctrl+q');
  const { code } = await app.ended();
  assert.equal(code, 0);
});

test('the browser example opens addresses in tabs, which take the menu\'s keys, and closes them', async (t) => {
  const server = http.createServer((request, response) => {
    response.setHeader('Content-Type', 'text/html');
    response.end(`<title>Page ${request.url.slice(1)}</title><input autofocus>`);
  });
  await once(server.listen(0, '127.0.0.1'), 'listening');
  t.after(() => server.close());
  const address = (page) => `127.0.0.1:${server.address().port}/${page}`;
  const desktop = await Desktop.open(t);
  desktop.start(EXECUTABLE, [path.join(EXAMPLES, 'browser')]);
  const xdotool = (...args) => desktop.run('xdotool', args).then(({ stdout }) => stdout.trim());
  const window = await until(() => xdotool('search', '--name', ' - Browser$'));
  const title = () => xdotool('getwindowname', window);
  await xdotool('windowactivate', '--sync', window);

  // Each time from within a guest, which has the keyboard once its page has loaded.
  for (const page of ['one', 'two']) {
    await xdotool('key', page === 'one' ? 'ctrl+l' : 'ctrl+t');
    await xdotool('type', '--delay', '20', address(page));
    await xdotool('key', 'Return');
    await until(async () => (await title()) === `Page ${page} - Browser`);
  }
  await xdotool('key', 'ctrl+w');
  await until(async () => (await title()) === 'Page one - Browser');
});

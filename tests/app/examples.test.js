'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');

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

  await press('Notes', 'ctrl+o');
  await desktop.run('sh', ['-c', 'printf %s "$0" | xclip -selection clipboard >/dev/null 2>&1', path.join(home, 'Recipe.txt')]);
  await press('Open a Note', 'ctrl+l', 'ctrl+a', 'ctrl+v', 'Return');
  const copy = path.join(home, 'Documents/Notes/Recipe.txt');
  await until(() => fs.existsSync(copy) && fs.readFileSync(copy, 'utf8') === 'Flour');

  // The page saves the note that it shows, which it may not show yet, and a key pressed while the focus still moves
  // from the closed dialog can be lost: the copy is asked for again until the one of this note is there.
  const shows = (name) => xdotool('search', '--onlyvisible', '--name', `^${name}$`);
  const documents = path.join(home, 'Documents');
  const saved = path.join(documents, 'Recipe.txt');
  await until(async () => {
    if (fs.existsSync(saved)) return true;
    for (const name of fs.readdirSync(documents)) if (name.endsWith('.txt')) fs.rmSync(path.join(documents, name));
    if (await shows('Save a Copy')) {
      await press('Save a Copy', 'alt+s');
    } else {
      await press('Notes', 'ctrl+s');
    }
    for (let waited = 0; waited < 3000 && !fs.existsSync(saved) && !(await shows('Save a Copy')); waited += 100)
      await sleep(100);
    return fs.existsSync(saved);
  });
  assert.equal(fs.readFileSync(saved, 'utf8'), 'Flour');

  let ended = false;
  app.closed.then(() => (ended = true));
  await until(async () => {
    // A copy that was asked for twice leaves a second dialog, which takes the keys of the window below it.
    if (!ended && (await shows('Save a Copy'))) await press('Save a Copy', 'Escape');
    else if (!ended && (await shows('Notes'))) await press('Notes', 'ctrl+q');
    for (let waited = 0; waited < 3000 && !ended; waited += 100) await sleep(100);
    return ended;
  });
  const [code] = await app.closed;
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

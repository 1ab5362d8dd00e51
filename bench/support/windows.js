// Shows a page in a window of Vantorin or in a bare one of WebKitGTK. Both print "loaded" and the page's titles, and
// echo its messages.
'use strict';

const { once } = require('node:events');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { Desktop } = require('../../tests/support/desktop');
const { BUILD, DEADLINE_MS, EXECUTABLE } = require('../../tests/support/sandbox');

function mainScript() {
  const { app, BrowserWindow, ipc } = require('vantorin');
  ipc.on('echo', (event, value) => event.reply(value));
  app.on('ready', () => {
    const window = new BrowserWindow({ width: 800, height: 600 });
    window.on('page-title-updated', (event, title) => process.log(`title ${title}\n`));
    window.webContents.on('did-finish-load', () => process.log('loaded\n'));
    window.loadURL(process.argv.at(-1));
  });
}

// Calls `main({desktop, bare, vantorin})`. The last two take the name of one of `files`, and start a program on it.
async function withWindows(files, main) {
  const desktop = await Desktop.open();
  desktop.write({ 'app/package.json': { name: 'bench' }, 'app/index.js': mainScript, ...files });
  const url = (file) => pathToFileURL(desktop.path(file)).href;
  try {
    await main({
      desktop,
      bare: (file) => desktop.start(path.join(BUILD, 'bench/bare_window'), [url(file)]),
      vantorin: (file) => desktop.start(EXECUTABLE, [desktop.path('app'), url(file)]),
    });
  } finally {
    desktop.close();
  }
}

// Like Program.printed, but at the very moment.
async function printed(program, pattern) {
  const signal = AbortSignal.timeout(2 * DEADLINE_MS);
  try {
    while (!pattern.test(program.stdout)) await once(program.process.stdout, 'data', { signal });
  } catch (cause) {
    const { spawnargs, exitCode, signalCode } = program.process;
    const ended = exitCode ?? signalCode ?? 'running';
    throw new Error(`${spawnargs.join(' ')} (${ended}) printed no ${pattern}:\n${program.stdout}\n${program.stderr}`,
      { cause });
  }
  return pattern.exec(program.stdout);
}

// Answers the number that the page sets as its title, and ends the program.
async function figureOf(program) {
  const [, figure] = await printed(program, /^title ([\d.]+)$/m);
  program.kill();
  await program.closed;
  return Number(figure);
}

module.exports = { figureOf, printed, withWindows };

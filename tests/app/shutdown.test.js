// The end of the main process: its events, its exit code, and what it leaves behind.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// Prints the events of the application. SCRIPT is the rest of the main script.
function lifeCycle() {
  const { app, BrowserWindow } = require('vantorin');
  for (const name of ['will-finish-launching', 'ready', 'before-quit', 'will-quit', 'quit']) {
    app.on(name, (event, ...args) => console.log([name, ...args].join(':')));
  }
  process.on('exit', (code) => console.log(`exit:${code}`));
  const running = (action) => app.on('ready', () => setTimeout(action));
  const refuseOnce = (name) => app.once(name, (event) => (event.preventDefault(), setTimeout(app.quit)));
  const withTwoWindows = (action) => running(() => {
    app.on('window-all-closed', () => console.log('window-all-closed'));
    for (let i = 0; i < 2; i++) new BrowserWindow({ show: false }).on('close', () => console.log('close'));
    action();
  });
  eval(process.env.SCRIPT);
}

test('events come in order, and the exit code is the one asked for', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const START = 'will-finish-launching ready';
  const QUIT = 'before-quit will-quit quit:0 exit:0';
  const CASES = [
    ['running(app.quit)', `${START} ${QUIT}`, 0],
    ['app.on("ready", app.quit)', `${START} ${QUIT}`, 0],
    ['app.quit(); console.log("not reached")', 'before-quit will-quit quit:0', 0],
    ['refuseOnce("before-quit"); running(app.quit)', `${START} before-quit ${QUIT}`, 0],
    ['refuseOnce("will-quit"); running(app.quit)', `${START} before-quit will-quit ${QUIT}`, 0],
    // A listener may quit from within the event, whether or not it refused the quit that it heard.
    ['app.once("before-quit", app.quit).on("quit", app.quit); running(app.quit)', `${START} before-quit ${QUIT}`, 0],
    ['app.on("before-quit", app.quit); running(app.quit)', `${START} before-quit ${QUIT}`, 0],
    ['app.once("before-quit", (e) => (e.preventDefault(), app.quit())); running(app.quit)',
      `${START} before-quit ${QUIT}`, 0],
    ['withTwoWindows(app.quit)', `${START} before-quit close close will-quit quit:0 exit:0`, 0],
    ['withTwoWindows(() => app.exit(7))', `${START} will-quit quit:7 exit:7`, 7],
    ['running(() => app.exit(7))', `${START} quit:7 exit:7`, 7],
    ['app.on("will-quit", () => app.exit(3)); running(app.quit)', `${START} before-quit will-quit quit:3 exit:3`, 3],
    ['app.on("will-finish-launching", () => app.exit(app.isReady() ? 1 : 4))', 'will-finish-launching', 4],
    ['app.on("ready", () => app.exit(app.isReady() ? 5 : 1))', START, 5],
    ['running(() => process.exit(6))', `${START} exit:6`, 6],
    ['running(() => missing)', `${START} exit:1`, 1],
  ];
  for (const [SCRIPT, events, code] of CASES) {
    const app = await desktop.launch({ 'index.js': lifeCycle }, { env: { SCRIPT } }).ended();
    assert.deepEqual([SCRIPT, app.lines.join(' '), app.code], [SCRIPT, events, code]);
  }
});

// Prints what the last run stored and the ids of the child processes, then ends as END says.
function storeAndEnd() {
  const { app, BrowserWindow } = require('vantorin');
  app.on('ready', () => {
    const window = new BrowserWindow({});
    window.loadURL(`file://${__dirname}/page.html`);
    window.on('page-title-updated', (event, title) => {
      if (!title.startsWith('stored')) return;
      console.log(title);
      console.log(require('node:fs').readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8'));
      eval(process.env.END);
    });
  });
}

const STORING_PAGE = `<script>
  const { runs = 0, unloads = 0 } = localStorage;
  localStorage.runs = +runs + 1;
  addEventListener('unload', () => (localStorage.unloads = +unloads + 1));
  document.title = 'stored ' + runs + ' ' + unloads;
</script>`;

test('no child process outlives the application, and what a page stored last is there on restart', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const RUNS = [
    ['app.quit()', 'stored 0 0'],
    // With no "window-all-closed" listener.
    ['window.close()', 'stored 1 1'],
    ['process.exit()', 'stored 2 2'],
    ['window.webContents.executeJavaScript("for (;;);"); app.exit(7)', 'stored 3 2'],
    ['app.quit()', 'stored 4 2'],
  ];
  for (const [END, stored] of RUNS) {
    const app = desktop.launch({ 'index.js': storeAndEnd, 'page.html': STORING_PAGE }, { env: { END } });
    // Not the end of its output, which its children would hold open.
    const signal = await new Promise((resolve) => app.process.on('exit', (code, signal) => resolve(signal)));
    await app.printed(/\d \n/);
    const children = app.lines[1].trim().split(' ');
    assert.ok(children.length >= 2);
    assert.deepEqual([END, signal, children.filter((id) => fs.existsSync(`/proc/${id}`))], [END, null, []]);
    assert.equal(app.lines[0], stored);
  }
});

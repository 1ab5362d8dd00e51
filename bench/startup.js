// From spawn to the load event of a hello page, and the memory of all processes then (each resident page counted
// once), against a bare WebKitGTK window that draws in software as Vantorin does. The same window with WebKit's default
// compositing is a second row. Each run has a fresh HOME, so that no cache of an earlier run helps.
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { setTimeout: sleep } = require('node:timers/promises');

const { Desktop } = require('../tests/support/desktop');
const { BUILD, EXECUTABLE } = require('../tests/support/sandbox');
const { median, medians, report } = require('./support/measure');
const { memoryOf } = require('./support/processes');
const { printed } = require('./support/windows');

// The page's kind comes in BENCH_PAGE: "none" (no Node.js), "idle" (Node.js, unused) or "used" (a preload that
// requires two built-in modules).
function mainScript() {
  const { app, BrowserWindow } = require('vantorin');
  const page = process.env.BENCH_PAGE;
  app.on('ready', () => {
    const webPreferences = { nodeIntegration: page !== 'none' };
    if (page === 'used') webPreferences.preload = require('node:path').join(__dirname, 'preload.js');
    const window = new BrowserWindow({ width: 800, height: 600, webPreferences });
    window.webContents.on('did-finish-load', () => process.log('loaded\n'));
    window.loadURL(process.argv.at(-1));
  });
}

const FILES = {
  'app/package.json': { name: 'bench' },
  'app/index.js': mainScript,
  'app/preload.js': 'require("os").hostname(); require("fs").statSync(__filename);',
  'hello.html': '<body><script>document.body.append("Hello")</script>',
};

const CONTESTANTS = {
  bare: { command: path.join(BUILD, 'bench/bare_window'), env: { WEBKIT_DISABLE_COMPOSITING_MODE: '1' } },
  composited: { command: path.join(BUILD, 'bench/bare_window') },
  none: { command: EXECUTABLE, app: true, env: { BENCH_PAGE: 'none' } },
  idle: { command: EXECUTABLE, app: true, env: { BENCH_PAGE: 'idle' } },
  used: { command: EXECUTABLE, app: true, env: { BENCH_PAGE: 'used' } },
};

(async () => {
  const desktop = await Desktop.open();
  try {
    desktop.write(FILES);
    const url = pathToFileURL(desktop.path('hello.html')).href;
    const sizes = Object.fromEntries(Object.keys(CONTESTANTS).map((name) => [name, []]));
    let runs = 0;
    const contestant = (name, { command, app, env }) => async () => {
      const home = desktop.folder(`homes/${runs++}`);
      const began = performance.now();
      const program = desktop.start(command, [...(app ? [desktop.path('app')] : []), url], { env: { ...env, HOME: home } });
      await printed(program, /^loaded$/m);
      const milliseconds = performance.now() - began;
      await sleep(500); // For the first frame.
      sizes[name].push(memoryOf(program.process.pid));
      program.kill();
      await program.closed;
      fs.rmSync(home, { recursive: true, force: true });
      return milliseconds;
    };
    const contestants = Object.entries(CONTESTANTS).map(([name, how]) => [name, contestant(name, how)]);
    const times = await medians(Object.fromEntries(contestants), 9);

    report('bare window, software drawing', times.bare, { unit: 'ms' });
    report('bare window, software drawing', median(sizes.bare), { unit: 'MB' });
    report('bare window, default compositing / software', times.composited / times.bare);
    report('bare window, default compositing / software, memory', median(sizes.composited) / median(sizes.bare));
    const pages = [
      ['none', 'page without Node.js', 1.1],
      ['idle', 'page that has Node.js', 1.25],
      ['used', 'page whose preload uses Node.js', 1.45],
    ];
    for (const [name, label, atMost] of pages) {
      report(`${label} / bare, time`, times[name] / times.bare, { atMost });
      report(`${label} / bare, memory`, median(sizes[name]) / median(sizes.bare), { atMost: 1.2 });
    }
  } finally {
    desktop.close();
  }
})();

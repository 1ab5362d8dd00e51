// The renderers that the main process starts for the first windows while the application starts: one for the first
// window that reaches Node.js, and one for the first that does not. Each is started with the main process, as a spare,
// and WebKit's launch of a renderer takes one through a stand-in. WebKit's network process has a spare the same way.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

// Prints what SCRIPT answers, which it evaluates once the application is ready, and then its child processes.
function main() {
  const { once } = require('node:events');
  const { existsSync, readFileSync } = require('node:fs');
  const { app, BrowserWindow } = require('vantorin');
  const children = () => readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8').split(' ').filter(Boolean);
  // Empty for one that has just ended.
  const commandOf = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      return '';
    }
  };
  const standIns = () => children().filter((pid) => commandOf(pid).includes('--stand-in-for='));
  const renderers = () => children().filter((pid) => commandOf(pid).includes('--type=renderer'))
    .filter((pid) => !standIns().includes(pid));
  // Once reaped, which follows the end of its last thread. Before that its command line is empty as soon as it has let
  // go of its memory, and its first thread shows as a zombie while others still hold its sockets open.
  const hasEnded = (pid) => !existsSync(`/proc/${pid}`);
  // Opens a window on page.html for each of `preferences`, and answers the title that each page gives itself.
  const open = (...preferences) => Promise.all(preferences.map(async (webPreferences) => {
    const window = new BrowserWindow({ show: false, webPreferences });
    window.loadURL(`file://${__dirname}/page.html`);
    const [, title] = await once(window, 'page-title-updated');
    return JSON.parse(title);
  }));
  const PRELOAD = `${__dirname}/preload.js`;
  app.on('ready', async () => {
    const ahead = renderers();
    console.log(JSON.stringify(await eval(process.env.SCRIPT)));
    console.log(children().join(' '));
    app.quit();
  });
}

// The id of the renderer and the switches that reached Node.js, as the page or its preload script sees them.
const NODE = "JSON.stringify([process.pid, process.argv.filter((arg) => /^--(node-integration|preload)=/.test(arg))])";
const FILES = {
  'index.js': main,
  'page.html': `<script>
    const node = typeof process === 'object' ? ${NODE} : null;
    document.title = JSON.stringify([typeof require, JSON.parse(window.fromPreload ?? node)]);
  </script>`,
  'preload.js': `window.fromPreload = ${NODE};`,
};

// Runs SCRIPT in the application, and answers what it printed. No child process outlives the application.
async function run(desktop, SCRIPT) {
  const app = await desktop.launch(FILES, { env: { SCRIPT } }).ended();
  assert.equal(app.code, 0, app.stderr);
  const [answer, children] = app.lines;
  await until(() => children.split(' ').every((id) => !fs.existsSync(`/proc/${id}`)));
  return JSON.parse(answer);
}

test('the first window that reaches Node.js takes the renderer started ahead, with its own switches', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const [pages, ahead, launchedAhead] = await run(desktop, `(async () => {
    const pages = await open({ nodeIntegration: false }, { nodeIntegration: false, preload: PRELOAD }, {}, { preload: PRELOAD });
    const launchedAhead = standIns().filter((pid) => commandOf(pid).includes('--launched-ahead'));
    return [pages, ahead.map(Number), launchedAhead.length];
  })()`);
  assert.deepEqual([ahead.length, launchedAhead], [2, 1]);
  const preload = `--preload=${desktop.path('app/preload.js')}`;
  assert.deepEqual(pages.map(([typeofRequire, node]) => [typeofRequire, node && [node[0] === ahead[0], node[1]]]), [
    ['undefined', null],
    ['undefined', [true, ['--node-integration=false', preload]]],
    ['function', [false, ['--node-integration=true']]],
    ['function', [false, ['--node-integration=true', preload]]],
  ]);
});

test('a first window without Node.js takes a renderer started with the application, and its first draw holds up nothing', async (t) => {
  // With a window manager, the window first draws once that has mapped it, when a renderer that took a spare is just
  // starting. WebKit then waits for that renderer's first frame, half a second at most, on the main thread.
  const desktop = await Desktop.open(t);
  const [pages, launched, longestPause] = await run(desktop, `(async () => {
    let last = Date.now();
    let longestPause = 0;
    const ticks = setInterval(() => {
      longestPause = Math.max(longestPause, Date.now() - last);
      last = Date.now();
    }, 10);
    const window = new BrowserWindow({ webPreferences: { nodeIntegration: false } });
    last = Date.now();
    window.loadURL(\`file://\${__dirname}/page.html\`);
    const [, title] = await once(window, 'page-title-updated');
    clearInterval(ticks);
    return [JSON.parse(title), renderers().filter((pid) => !ahead.includes(pid)).length, longestPause];
  })()`);
  assert.deepEqual([pages, launched], [['undefined', null], 0]);
  assert.ok(longestPause < 400, `the main thread stood still for ${longestPause} ms`);
});

test('the renderer started ahead for Node.js ends once a first window without Node.js has loaded its page', async (t) => {
  // A window that reaches Node.js and is made meanwhile, as an application makes its main window while a splash shows,
  // still takes it (see above).
  const desktop = await Desktop.open(t, { windowManager: false });
  const [waited, typeofRequire, anew] = await run(desktop, `(async () => {
    await open({ nodeIntegration: false });
    const loaded = Date.now();
    while (!hasEnded(ahead[0])) await new Promise((resolve) => setTimeout(resolve, 20));
    const waited = Date.now() - loaded;
    const [[typeofRequire, node]] = await open({});
    return [waited, typeofRequire, node[0] !== ahead[0]];
  })()`);
  // Without a window, it waits ten seconds.
  assert.ok(waited < 5000, `it ended ${waited} ms after the load`);
  assert.deepEqual([typeofRequire, anew], ['function', true]);
});

test('an application without windows, or one whose renderer started ahead or its stand-in was killed, still works', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  assert.equal(await run(desktop, 'ahead.length'), 2);
  // Once WebKit runs in it and has loaded our extension: WebKit takes a renderer that dies before that for its own fault.
  assert.equal(await run(desktop, `(async () => {
    const running = () => readFileSync(\`/proc/\${ahead[0]}/maps\`, 'utf8').includes('/extensions/');
    while (!running()) await new Promise((resolve) => setTimeout(resolve, 20));
    process.kill(ahead[0], 'SIGKILL');
    while (!hasEnded(ahead[0])) await new Promise((resolve) => setTimeout(resolve, 20));
    const [[typeofRequire]] = await open({});
    return typeofRequire;
  })()`), 'function');
  // WebKit ends a renderer by ending the process that it launched, here the stand-in: the renderer ends with it.
  assert.equal(await run(desktop, `(async () => {
    const running = () => readFileSync(\`/proc/\${ahead[0]}/maps\`, 'utf8').includes('/extensions/');
    while (!running()) await new Promise((resolve) => setTimeout(resolve, 20));
    const [standIn] = standIns();
    process.kill(standIn, 'SIGKILL');
    while (!hasEnded(ahead[0])) await new Promise((resolve) => setTimeout(resolve, 20));
    const [[typeofRequire]] = await open({});
    return [standIns().includes(standIn), typeofRequire].join();
  })()`), 'false,function');
});

test("WebKit's network process runs in the spare started with the application, without Node.js", async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  assert.deepEqual(await run(desktop, `(async () => {
    const [[typeofRequire]] = await open({});
    const network = children().filter((pid) => commandOf(pid).includes('--type=network'));
    const ofWebKit = children().filter((pid) => commandOf(pid).includes('/WebKitNetworkProcess'));
    const libraries = network.filter((pid) => !standIns().includes(pid))
      .map((pid) => readFileSync(\`/proc/\${pid}/maps\`, 'utf8').match(/\\/lib(node|vantorin\\w*)\\.so/g));
    return [typeofRequire, network.filter((pid) => standIns().includes(pid)).length, network.length, ofWebKit.length,
      libraries.map((names) => [...new Set(names)])];
  })()`), ['function', 1, 2, 0, [['/libvantorin_network.so']]]);
});

test('the renderer started ahead has the working folder and the environment that the main script left', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = await desktop.launch({
    'index.js': () => {
      const { app, BrowserWindow } = require('vantorin');
      // Before "ready", when the renderer started with the application is taken.
      process.chdir(require('node:os').tmpdir());
      process.env.FROM_MAIN_SCRIPT = 'set';
      app.on('ready', () => {
        const window = new BrowserWindow({ show: false });
        window.on('page-title-updated', (event, title) => {
          console.log(title);
          app.quit();
        });
        window.loadURL(`file://${__dirname}/page.html`);
      });
    },
    'page.html': `<script>
      document.title = JSON.stringify([process.cwd(), process.env.FROM_MAIN_SCRIPT]);
    </script>`,
  }).ended();
  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(JSON.parse(app.lines[0]), [desktop.env.TMPDIR, 'set']);
});

test('libcurl is loaded with the first page that comes over the network, and by no process before', async (t) => {
  const { serve } = require('../net/peers');
  const server = await serve(t, (request, response) => response.end('<title>served</title>'));
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = await desktop.launch({
    'index.js': () => {
      const { once } = require('node:events');
      const { readFileSync } = require('node:fs');
      const { app, BrowserWindow } = require('vantorin');
      // Empty for a process that has just ended.
      const read = (file) => {
        try {
          return readFileSync(file, 'utf8');
        } catch {
          return '';
        }
      };
      const family = (pid) => [pid, ...read(`/proc/${pid}/task/${pid}/children`).split(' ').filter(Boolean)
        .flatMap(family)];
      const withCurl = () => family(process.pid).filter((pid) => read(`/proc/${pid}/maps`).includes('/libcurl.so'));
      app.on('ready', async () => {
        const window = new BrowserWindow({ show: false });
        for (const url of [`file://${__dirname}/page.html`, process.env.URL]) {
          window.loadURL(url);
          const [, title] = await once(window, 'page-title-updated');
          console.log(JSON.stringify([title, withCurl().map((pid) => pid === process.pid)]));
        }
        app.quit();
      });
    },
    'page.html': '<title>from a file</title>',
  }, { env: { URL: server.url } }).ended();
  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(app.lines.map(JSON.parse), [['from a file', []], ['served', [true]]]);
});

test('a require of fs loads none of the modules behind its exports, and an import still gets every export as it is', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = await desktop.launch({
    'index.js': () => {
      const { app } = require('vantorin');
      const loaded = () => process.moduleLoadList.includes('NativeModule internal/fs/streams');
      const fs = require('fs');
      const afterRequire = loaded();
      const readFileSync = (...args) => fs.readFileSync.original(...args);
      readFileSync.original = fs.readFileSync;
      fs.readFileSync = readFileSync;
      import('fs').then((imported) => {
        const early = [imported.ReadStream === fs.ReadStream, imported.readFileSync === readFileSync,
          imported.default === fs];
        // A facade that exists follows a change at the next require.
        fs.readFileSync = readFileSync.original;
        require('fs');
        console.log(JSON.stringify([afterRequire, ...early, imported.readFileSync === fs.readFileSync]));
        app.quit();
      });
    },
  }).ended();
  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(JSON.parse(app.lines[0]), [false, true, true, true, true]);
});

// A long run: 1,000 reloads, 500 windows opened and closed, 100 renderers killed. The main process must live through
// it, and its memory, descriptors, threads and child processes must level off: each is measured halfway through a
// phase and at its end. Then the main process is killed in the middle of a download and of preference writes, and
// must leave no child behind, no download under its final name and no broken preference file.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');

const { Desktop } = require('../tests/support/desktop');
const { EXECUTABLE } = require('../tests/support/sandbox');
const { report } = require('./support/measure');
const { family } = require('./support/processes');

function mainScript() {
  const path = require('node:path');
  const { app, BrowserWindow, ipc, session } = require('vantorin');
  // Each page says which renderer it has.
  const renderers = new WeakMap();
  ipc.on('renderer', (event, pid) => renderers.set(event.sender, pid));
  const [page, download] = process.argv.slice(-2);
  app.on('window-all-closed', () => {});

  const loaded = (window) => new Promise((resolve) => window.webContents.once('did-finish-load', resolve));
  const open = async () => {
    const window = new BrowserWindow({ width: 400, height: 300, show: false });
    window.loadURL(page);
    await loaded(window);
    return window;
  };
  // Lets the runner measure, and waits until it has.
  // Script's garbage is collected first, so that what remains is what is held.
  const checkpoint = (name) => new Promise((resolve) => {
    global.gc();
    process.stdin.once('data', resolve);
    process.log(`checkpoint ${name}\n`);
  });

  app.on('ready', async () => {
    process.stdin.resume();
    const window = await open();
    // Until the phase that kills renderers, a crash is a failure, whose page would never load again.
    const reportCrash = () => process.log('crashed unasked\n');
    window.webContents.on('crashed', reportCrash);
    await checkpoint('reloads 0');
    for (let i = 1; i <= 1000; i++) {
      const done = loaded(window);
      window.webContents.goToOffset(0);
      await done;
      if (i % 500 === 0) await checkpoint(`reloads ${i}`);
    }
    for (let i = 1; i <= 500; i++) {
      const other = await open();
      const closed = new Promise((resolve) => other.once('closed', resolve));
      other.close();
      await closed;
      if (i % 250 === 0) await checkpoint(`windows ${i}`);
    }
    window.webContents.removeListener('crashed', reportCrash);
    for (let i = 1; i <= 100; i++) {
      const crashed = new Promise((resolve) => window.webContents.once('crashed', resolve));
      process.kill(renderers.get(window.webContents), 'SIGKILL');
      await crashed;
      const done = loaded(window);
      window.webContents.goToOffset(0);
      await done;
      if (i % 50 === 0) await checkpoint(`renderers ${i}`);
    }

    // The download never ends, and the download folder is written again and again.
    session.defaultSession.on('will-download', (event, item) => {
      item.setSavePath(path.join(app.getPath('userData'), 'download.bin'));
      item.on('updated', () => process.log(`downloading ${app.getPath('userData')}\n`));
    });
    window.webContents.downloadURL(download);
    let folder = 0;
    setInterval(() => session.defaultSession.setDownloadPath(`/tmp/folder-${++folder % 7}`), 1);
  });
}

function measure(pid) {
  const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  return {
    memory: Number(/^VmRSS:\s+(\d+)/m.exec(status)[1]) / 1024,
    descriptors: fs.readdirSync(`/proc/${pid}/fd`).length,
    threads: Number(/^Threads:\s+(\d+)/m.exec(status)[1]),
    children: family(pid).length - 1,
  };
}

const alive = (pid) => fs.existsSync(`/proc/${pid}`) &&
  !/^State:\s+Z/m.test(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));

async function main() {
  // A page that takes a renderer of its own, and a download that sends a little and then waits for ever.
  const server = http.createServer((request, response) => {
    if (request.url === '/download') {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': 1 << 30 });
      response.write(Buffer.alloc(1 << 16));
      return;
    }
    response.end(`<title>soak</title><body><script>
      document.body.append(new Date().toISOString());
      require('vantorin').ipc.send('renderer', process.pid);
    </script>`);
  });
  server.listen(0, '127.0.0.1');
  await new Promise((resolve) => server.once('listening', resolve));
  const base = `http://127.0.0.1:${server.address().port}`;

  const desktop = await Desktop.open();
  try {
    desktop.write({ 'app/package.json': { name: 'soak' }, 'app/index.js': mainScript });
    const program = desktop.start(EXECUTABLE,
      ['--js-flags=--expose-gc', desktop.path('app'), `${base}/`, `${base}/download`]);
    const { pid } = program.process;

    const figures = {};
    let seen = 0;
    const phases = ['reloads 0', 'reloads 500', 'reloads 1000', 'windows 250', 'windows 500', 'renderers 50',
      'renderers 100'];
    for (const phase of phases) {
      const deadline = Date.now() + 10 * 60_000;
      while (!program.stdout.includes(`checkpoint ${phase}\n`)) {
        if (!alive(pid) || Date.now() > deadline || program.stdout.includes('crashed unasked\n')) {
          throw new Error(`The main process did not reach ${phase}:\n${program.stdout}\n${program.stderr}`);
        }
        await sleep(100);
      }
      // Idle worker threads and processes of the last step leave after a while: the least of each over 20 s.
      figures[phase] = measure(pid);
      for (let second = 0; second < 20; second++) {
        await sleep(1000);
        const now = measure(pid);
        for (const key of Object.keys(now)) figures[phase][key] = Math.min(figures[phase][key], now[key]);
      }
      console.log(`  ${phase.padEnd(16)}`, JSON.stringify(figures[phase]));
      program.process.stdin.write('\n');
      seen++;
    }
    const levels = [['reloads 500', 'reloads 1000'], ['windows 250', 'windows 500'], ['renderers 50', 'renderers 100']];
    for (const [half, end] of levels) {
      const name = end.split(' ')[0];
      report(`${name}: memory at the end / halfway`, figures[end].memory / figures[half].memory, { atMost: 1.1 });
      for (const key of ['descriptors', 'threads', 'children']) {
        report(`${name}: ${key} gained in the second half`, figures[end][key] - figures[half][key], { atMost: 2 });
      }
    }

    const [, userData] = await program.printed(/^downloading (.+)$/m);
    await sleep(500);
    const descendants = family(pid).slice(1);
    program.process.kill('SIGKILL');
    await program.closed;
    await sleep(2000);
    report('children alive after the main process was killed', descendants.filter(alive).length, { atMost: 0 });
    report('downloads under their final name', Number(fs.existsSync(path.join(userData, 'download.bin'))),
      { atMost: 0 });
    const preferences = path.join(userData, 'Preferences');
    let broken = 0;
    try {
      JSON.parse(fs.readFileSync(preferences, 'utf8'));
    } catch (error) {
      if (error.code !== 'ENOENT') broken = 1;
    }
    report('broken preference files', broken, { atMost: 0 });
    if (seen !== phases.length) process.exitCode = 1;
  } finally {
    desktop.close();
    server.closeAllConnections();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});

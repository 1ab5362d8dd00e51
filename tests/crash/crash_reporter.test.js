// Crash reports: dumps of the main process and of pages, written by the crash service, uploaded to a loopback server
// and read with lldb.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { giveToNobody } = require('../support/other_user');
const { EXECUTABLE, Sandbox, until } = require('../support/sandbox');

// A collection server that keeps each report's fields and dump, and answers as `answer` says.
async function startServer(t, answer = (count) => [200, `id-${count}\n`]) {
  const reports = [];
  const server = http.createServer((request, response) => {
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const boundary = /boundary=(.+)$/.exec(request.headers['content-type'])[1];
      const fields = {};
      let dump = null;
      for (const part of Buffer.concat(chunks).toString('latin1').split(`--${boundary}`)) {
        const match = /^\r\nContent-Disposition: form-data; name="([^"]*)"(; filename="[^"]*")?\r\n(?:[^\r\n]+\r\n)*\r\n([\s\S]*)\r\n$/.exec(part);
        if (!match) continue;
        const name = Buffer.from(match[1], 'latin1').toString();
        if (match[2]) dump = Buffer.from(match[3], 'latin1');
        else fields[name] = Buffer.from(match[3], 'latin1').toString();
      }
      reports.push({ fields, dump });
      const [status, body] = answer(reports.length);
      response.writeHead(status).end(body);
    });
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  t.after(() => server.close());
  return { url: `http://127.0.0.1:${server.address().port}/upload`, reports };
}

// The crash services of the sandbox that still run.
function services(sandbox) {
  return fs.readdirSync('/proc').filter((pid) => /^\d+$/.test(pid)).filter((pid) => {
    try {
      const environment = fs.readFileSync(`/proc/${pid}/environ`, 'utf8');
      return environment.includes('ULVO_SHELL_INTERNAL_CRASH_SERVICE=1') && environment.includes(sandbox.root);
    } catch {
      return false;
    }
  });
}

const DUMP_NAME = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}\.dmp$/;

const lldb = (dump) => execFileSync('lldb', ['--batch', '-c', dump, EXECUTABLE, '-o', 'bt', '-o', 'image list'],
  { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] });

test('the main process: its dump is uploaded with its fields, and lldb reads it', async (t) => {
  const server = await startServer(t);
  const desktop = await Desktop.open(t, { windowManager: false });
  // Another user's folder of that name in the shared temporary folder is no concern of the service.
  fs.mkdirSync(desktop.path('tmp/Main Crashes'));
  giveToNobody(desktop.path('tmp/Main Crashes'));
  const app = desktop.launch({
    'index.js': `const { app, crashReporter } = require('vantorin');
      app.on('ready', () => {
        crashReporter.start({ productName: 'Main', submitURL: ${JSON.stringify(server.url)},
          extra: { first: 'replaced' } });
        crashReporter.start({ productName: 'Main', submitURL: ${JSON.stringify(server.url)},
          extra: { 'ünï': 'välue ✓', number: 7 } });
        process.crash();
      });`,
  });
  const [code] = await app.closed;
  assert.equal(code, 128 + 11);
  await until(() => server.reports.length === 1 && services(desktop).length === 0);
  const [{ fields, dump }] = server.reports;
  assert.deepEqual(fields, {
    ünï: 'välue ✓', number: '', platform: 'linux', process_type: 'browser', prod: 'Vantorin',
    rept: 'vantorin-crash-service', ver: '0.35.4',
  });
  fs.writeFileSync(desktop.path('main.dmp'), dump);
  const report = lldb(desktop.path('main.dmp'));
  assert.match(report, /stop reason = signal SIGSEGV/);
  assert.match(report, /frame #0: .* libvantorin\.so`.*Crash\(\)/);
  assert.match(report, /\/libnode\.so\.108/);

  // The dump is gone, its parameters and the upload log stay.
  const folder = desktop.path('run/Main Crashes');
  const files = fs.readdirSync(folder);
  assert.equal(files.filter((name) => DUMP_NAME.test(name)).length, 0);
  const [parameters] = files.filter((name) => DUMP_NAME.test(name.replace(/txt$/, 'dmp')));
  assert.match(fs.readFileSync(path.join(folder, parameters), 'utf8'), /^ünï:välue ✓$/m);
  assert.match(fs.readFileSync(path.join(folder, 'uploads.log'), 'utf8'), /^\d+,id-1\n$/);
});

test('two pages crash at once and share the service with the main script, which lists both reports', async (t) => {
  const server = await startServer(t);
  const desktop = await Desktop.open(t);
  const app = desktop.launch({
    'page.html': `<script>
      require('vantorin').crashReporter.start({ productName: 'Pages', submitURL: ${JSON.stringify(server.url)},
        extra: { page: location.hash } });
      require('vantorin').ipc.on('crash', () => process.crash());
      document.title = 'armed';
    </script>`,
    'index.js': `const { app, BrowserWindow, crashReporter } = require('vantorin');
      app.on('window-all-closed', () => {});
      app.on('ready', async () => {
        crashReporter.start({ productName: 'Pages', submitURL: ${JSON.stringify(server.url)} });
        const windows = ['#one', '#two'].map((hash) => {
          const window = new BrowserWindow({ webPreferences: { nodeIntegration: true } });
          window.loadURL(require('url').pathToFileURL(__dirname + '/page.html').href + hash);
          return window;
        });
        await Promise.all(windows.map((window) => new Promise((resolve) => {
          window.on('page-title-updated', (event, title) => title === 'armed' && resolve());
        })));
        const crashed = windows.map((window) => new Promise((resolve) => window.webContents.once('crashed', resolve)));
        for (const window of windows) window.webContents.send('crash');
        await Promise.all(crashed);
        while (crashReporter.getUploadedReports().length < 2) await new Promise((resolve) => setTimeout(resolve, 50));
        console.log(JSON.stringify(crashReporter.getUploadedReports().map(({ date, id }) =>
          ({ id, isDate: date instanceof Date, age: Date.now() - date }))));
        app.quit();
      });`,
  });
  const [code] = await app.closed;
  assert.equal(code, 0, app.stderr);
  const listed = JSON.parse(app.lines.at(-1));
  assert.deepEqual(listed.map(({ id }) => id).sort(), ['id-1', 'id-2']);
  assert.ok(listed.every(({ isDate, age }) => isDate && age >= 0 && age < 60_000), JSON.stringify(listed));
  assert.deepEqual(server.reports.map(({ fields }) => fields.page).sort(), ['#one', '#two']);
  assert.ok(server.reports.every(({ fields }) => fields.process_type === 'renderer'));
  fs.writeFileSync(desktop.path('page.dmp'), server.reports[0].dump);
  assert.match(lldb(desktop.path('page.dmp')), /frame #0: .* libvantorin\.so`.*Crash\(\)/);
  // One service served them all, and ends after the application.
  await until(() => services(desktop).length === 0);
  const log = fs.readFileSync(desktop.path('run/Pages Crashes/operation_log.txt'), 'utf8');
  assert.equal(log.match(/Ready to process crash requests/g).length, 1);
  assert.match(log, /session ending\.\.\n.*clients connected :\d+\nclients terminated :\d+\ndumps serviced :2\ndumps reported :2\n/);
});

// Crashes the main process of an application whose reporter starts with `options`, and answers the crash folder's
// files once the service has ended.
async function crashWith(t, options, answer) {
  const server = await startServer(t, answer);
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({
    'index.js': `const { app, crashReporter } = require('vantorin');
      app.on('ready', () => {
        crashReporter.start({ productName: 'Kept', ...${JSON.stringify(options({ url: server.url }))} });
        process.crash();
      });`,
  });
  await app.closed;
  await until(() => services(desktop).length === 0);
  return { desktop, server };
}

test('a rejected report is not logged, and a dump that was not uploaded stays', async (t) => {
  const rejected = await crashWith(t, ({ url }) => ({ submitURL: url }), () => [400, 'no']);
  assert.equal(rejected.server.reports.length, 1);
  const rejectedFolder = rejected.desktop.path('run/Kept Crashes');
  assert.ok(!fs.existsSync(path.join(rejectedFolder, 'uploads.log')));

  const closed = http.createServer().listen(0, '127.0.0.1');
  await once(closed, 'listening');
  const unreachable = `http://127.0.0.1:${closed.address().port}/upload`;
  closed.close();
  for (const options of [() => ({ submitURL: unreachable }), ({ url }) => ({ submitURL: url, autoSubmit: false })]) {
    const { desktop, server } = await crashWith(t, options);
    assert.equal(server.reports.length, 0);
    const folder = desktop.path('run/Kept Crashes');
    assert.equal(fs.readdirSync(folder).filter((name) => DUMP_NAME.test(name)).length, 1);
    assert.ok(!fs.existsSync(path.join(folder, 'uploads.log')));
  }
});

test('"breakpad-dump-location" takes the dump, its parameters and the upload log', async (t) => {
  const folder = fs.mkdtempSync('/tmp/vantorin-dumps-');
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  const location = path.join(folder, 'in here');
  const { server } = await crashWith(t, ({ url }) => ({ submitURL: url, extra: { 'breakpad-dump-location': location } }));
  assert.equal(server.reports.length, 1);
  const files = fs.readdirSync(location);
  assert.ok(files.some((name) => DUMP_NAME.test(name.replace(/txt$/, 'dmp'))), files);
  assert.match(fs.readFileSync(path.join(location, 'uploads.log'), 'utf8'), /^\d+,id-1\n$/);
});

test('the service needs a name, and without one a crash is dumped into the temporary folder', async (t) => {
  const sandbox = new Sandbox(t);
  const service = async (...args) =>
    (await sandbox.run(EXECUTABLE, args, { env: { ULVO_SHELL_INTERNAL_CRASH_SERVICE: '1' } })).code;
  assert.equal(await service(), 1);
  // The name is one folder of the runtime folder, which must be this user's own.
  assert.equal(await service('--application-name=../escape'), 1);
  fs.mkdirSync(sandbox.path('elsewhere'));
  fs.symlinkSync(sandbox.path('elsewhere'), sandbox.path('run/Linked Crashes'));
  assert.equal(await service('--application-name=Linked'), 2);
  assert.deepEqual(fs.readdirSync(sandbox.path('elsewhere')), []);

  // SIGTERM ends a service as its last client would.
  const ended = sandbox.start(EXECUTABLE, ['--application-name=Ended'], { env: { ULVO_SHELL_INTERNAL_CRASH_SERVICE: '1' } });
  const endedLog = sandbox.path('run/Ended Crashes/operation_log.txt');
  await until(() => fs.existsSync(endedLog) && fs.readFileSync(endedLog, 'utf8').includes('Ready to process'));
  ended.process.kill('SIGTERM');
  await ended.closed;
  assert.match(fs.readFileSync(endedLog, 'utf8'),
    /session ending\.\.\n.*clients connected :0\nclients terminated :0\ndumps serviced :0\ndumps reported :0\n.*Session end\. return code is 0\n$/);

  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({
    'index.js': `const { app } = require('vantorin');
      app.on('ready', () => {
        const started = Date.now();
        process.binding('ulvo_common_crash_reporter').start('Alone', '', '', true, false, { mine: 'yes' });
        console.log(Date.now() - started);
        process.crash();
      });`,
  }, { args: ['--enable-logging'] });
  await app.closed;
  const waited = Number(app.lines[0]);
  assert.ok(waited >= 1000 && waited < 5000, `waited ${waited} ms`);
  assert.match(app.stderr, /Cannot initialize out-of-process crash handler/);
  const files = fs.readdirSync(desktop.path('tmp'));
  const dump = files.find((name) => DUMP_NAME.test(name));
  assert.ok(dump, files);
  assert.match(fs.readFileSync(desktop.path('tmp', dump.replace(/dmp$/, 'txt')), 'utf8'), /^mine:yes$/m);
  assert.match(lldb(desktop.path('tmp', dump)), /stop reason = signal SIGSEGV/);
});

test('a trap that script catches makes no dump, and abort() makes one', async (t) => {
  const server = await startServer(t);
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({
    'index.js': `const { app, crashReporter } = require('vantorin');
      app.on('ready', () => {
        crashReporter.start({ productName: 'Trap', submitURL: ${JSON.stringify(server.url)} });
        // A load beyond the one page of memory of this module, which WebAssembly turns into an exception.
        const bytes = Buffer.from('0061736d010000000105016000017f03020100050301000107050101660000' +
          '0a0b01090041f0a2042802000b', 'hex');
        const { f } = new WebAssembly.Instance(new WebAssembly.Module(bytes)).exports;
        try {
          f();
        } catch (error) {
          console.log(error.constructor.name);
        }
        process.abort();
      });`,
  });
  const [code] = await app.closed;
  assert.equal(code, 128 + 6);
  assert.deepEqual(app.lines, ['RuntimeError']);
  await until(() => server.reports.length === 1 && services(desktop).length === 0);
  fs.writeFileSync(desktop.path('abort.dmp'), server.reports[0].dump);
  assert.match(lldb(desktop.path('abort.dmp')), /stop reason = signal SIGABRT/);
});

// How the executable finds an application, and what it says when it cannot run one.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { BUILD, EXECUTABLE, Sandbox } = require('../support/sandbox');

const ZARN = path.join(BUILD, 'out/zarn');

function introduce() {
  const { app } = require('vantorin');
  app.on('ready', () => {
    console.log(app.getName(), app.getVersion(), require.main === module);
    app.quit();
  });
}

test('a bad application gets one clear message and exit code 1', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({
    'no-manifest/index.js': '',
    'not-json/package.json': '{',
    'not-object/package.json': [],
    'bad-name/package.json': { name: 7 },
    'no-main/package.json': { main: 'gone.js' },
    'throws/package.json': {},
    'throws/index.js': 'throw new RangeError("out of luck");',
    'bad-syntax/package.json': {},
    'bad-syntax/index.js': 'let let',
    'fine/package.json': {},
    'fine/index.js': '',
    'damaged.zarn': 'not an archive',
    'script.js': '',
  });
  const CASES = [
    [[], /^No application was named, and there is none in .*resources\.\n$/],
    [['--only-a-switch'], /^No application was named/],
    [['missing'], /^There is no application at \/.*\/missing\.\n$/],
    [['script.js'], /^\/.*\/script\.js is neither a folder nor an intact archive\.\n$/],
    [['damaged.zarn'], /^\/.*\/damaged\.zarn is neither a folder nor an intact archive\.\n$/],
    [['no-manifest'], /^Cannot read .*package\.json: ENOENT.*\n$/],
    [['not-json'], /^Cannot read .*package\.json: .*JSON.*\n$/],
    [['not-object'], /^Cannot read .*package\.json: It must hold an object\.\n$/],
    [['bad-name'], /^Cannot read .*package\.json: "name" must be a string\.\n$/],
    [['no-main'], /^Cannot find the main script .*gone\.js\.\n$/],
    [['throws'], /^RangeError: out of luck\n.*throws\/index\.js:1/],
    [['bad-syntax'], /bad-syntax\/index\.js:1\n[^]*SyntaxError/],
    [['fine'], /^Cannot open the X11 display/],
  ];
  for (const [args, message] of CASES) {
    const { code, stderr } = await sandbox.run(EXECUTABLE, args);
    assert.match(stderr, message);
    assert.equal(code, 1, stderr);
  }
});

test('a copy of the build runs its bundled archive, else its bundled folder, else the argument', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  fs.cpSync(path.dirname(EXECUTABLE), desktop.path('My Product'), { recursive: true });
  const run = async () => (await desktop.run(desktop.path('My Product/vantorin'), ['--switch', 'named'])).stdout;

  desktop.write({ 'named/package.json': {}, 'named/index.js': introduce });
  assert.equal(await run(), '\nVantorin 0.35.4 true\n');

  desktop.write({
    'My Product/resources/app/package.json': { name: 'folder', version: '1', main: 'lib/start' },
    'My Product/resources/app/lib/start.js': introduce,
  });
  assert.equal(await run(), '\nfolder 1 true\n');

  desktop.write({ 'packed/package.json': '\uFEFF{"name": "archive", "version": "2"}', 'packed/index.js': introduce });
  await desktop.run(ZARN, ['pack', 'packed', 'My Product/resources/app.zarn']);
  assert.equal(await run(), '\narchive 2 true\n');

  // A damaged product does not fall back to something else.
  fs.truncateSync(desktop.path('My Product/resources/app.zarn'), 20);
  assert.equal(await run(), '\n');
});

test('nothing is logged unless a switch or a variable asks', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({
    'app/package.json': {},
    'app/index.js': () => {
      const { app } = require('vantorin');
      app.setPath('userData', '/proc');
      app.makeSingleInstance(() => {});
      app.exit(0);
    },
  });
  const LINE = /^\[\d+:\d{4}\/\d{6}:ERROR:\w+\.cc\(\d+\)\] Lock file can not be created! Error code: \d+\n$/;
  assert.equal((await sandbox.run(EXECUTABLE, ['app'])).stderr, '');
  assert.match((await sandbox.run(EXECUTABLE, ['app', '--enable-logging'])).stderr, LINE);
  assert.match((await sandbox.run(EXECUTABLE, ['app'], { env: { VANTORIN_ENABLE_LOGGING: '' } })).stderr, LINE);
});

test("a page's log has no errors of the runtime's own scripts", async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const program = await desktop.launch({
    'index.js': () => {
      const { app, BrowserWindow } = require('vantorin');
      app.on('ready', () => {
        // A data: page is no secure context, so it has less of the engine's interfaces than others.
        const window = new BrowserWindow({ show: false, webPreferences: { nodeIntegration: false } });
        window.webContents.once('did-finish-load', () => app.quit());
        window.loadURL('data:text/html,<p>data</p>');
      });
    },
  }, { args: ['--enable-logging'] }).ended();
  assert.equal(program.code, 0, program.stderr);
  assert.doesNotMatch(program.stderr, /Exception in the page/);
});

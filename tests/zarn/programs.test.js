// Running what is packed: modules, addons and programs, and the temporary copies that some of them need.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { archive, executable, link, unpacked } = require('../support/archive');
const { Desktop } = require('../support/desktop');
const { BUILD, EXECUTABLE, Sandbox, until } = require('../support/sandbox');

test('modules load through "main", "exports", JSON, links and nested node_modules', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write(archive('app.zarn', {
    'package.json': '\uFEFF{"main": "src/start", "imports": {"#data": "./data.json"}}',
    'preload.js': 'console.log("preloaded");',
    'data.json': { name: 'ünï' },
    'src/empty.js': '',
    'src/start.js': async () => {
      console.log(require('path').relative('.', __filename), require('#data').name, require('./empty'));
      console.log(require('outer'), require('inner'), require('outer/sub'), require('linked'));
      try {
        require('outer/private.js');
      } catch (error) {
        console.log(error.code);
      }
      console.log((await import('esm')).default);
    },
    'node_modules/inner/index.js': unpacked('module.exports = "top";'),
    'node_modules/outer/package.json': { exports: { '.': { require: './a.js' }, './sub': './b.js' } },
    'node_modules/outer/a.js': 'module.exports = require("inner");',
    'node_modules/outer/b.js': 'module.exports = "sub";',
    'node_modules/outer/private.js': '',
    'node_modules/outer/node_modules/inner.js': 'module.exports = "nested";',
    'node_modules/linked': link('packages/linked'),
    'packages/linked/index.js': 'module.exports = "linked";',
    'node_modules/esm/package.json': { type: 'module', main: 'main.js' },
    'node_modules/esm/main.js': 'import a from "linked"; import b from "outer/sub"; export default `${a} ${b}`;',
    'entry.mjs': 'import a from "esm"; import { existsSync } from "fs"; console.log(a, existsSync("app.zarn/src"));',
  }));
  const { lines, stderr } = await sandbox.runAsNode(['-r', './app.zarn/preload', 'app.zarn']);
  assert.equal(stderr, '');
  assert.deepEqual(lines, [
    'preloaded', 'app.zarn/src/start.js ünï {}', 'nested top sub linked',
    'ERR_PACKAGE_PATH_NOT_EXPORTED', 'linked sub',
  ]);
  assert.deepEqual((await sandbox.runAsNode(['app.zarn/entry.mjs'])).lines, ['linked sub true']);
});

test('packed addons, programs, forks and workers run', async (t) => {
  const sandbox = new Sandbox(t);
  const addon = fs.readFileSync(`${BUILD}/tests/addon.node`);
  sandbox.write(archive('app.zarn', {
    'packed.node': addon,
    'side.node': unpacked(addon),
    'echo.sh': executable('#!/bin/sh\necho "got $1"'),
    'plain.sh': '#!/bin/sh\n',
    'child.js': 'process.send(require("./packed.node").answer);',
    'worker.js': () => require('worker_threads').parentPort.postMessage([require('./packed').answer, process.execArgv]),
  }));
  await sandbox.checkAsNode(async (assert) => {
    const { exec, execFile, execFileSync, fork } = require('child_process');
    const { once } = require('events');
    const { promisify } = require('util');
    assert.deepEqual([require('./app.zarn/packed').answer, require('./app.zarn/side.node').answer], [42, 42]);

    assert.equal(execFileSync('app.zarn/echo.sh', ['a'], { encoding: 'utf8' }), 'got a\n');
    const output = new Promise((resolve) => execFile('app.zarn/echo.sh', ['b'], (error, stdout) => resolve(stdout)));
    assert.equal(await output, 'got b\n');
    assert.deepEqual(await promisify(execFile)('app.zarn/echo.sh', ['c']), { stdout: 'got c\n', stderr: '' });
    assert.throws(() => execFileSync('app.zarn/plain.sh'), { code: 'EACCES' });
    assert.throws(() => execFile('app.zarn/missing'), { code: 'ENOENT' });
    await assert.rejects(promisify(execFile)('app.zarn/missing'), { message: 'ENOENT, missing not found in app.zarn' });
    assert.equal((await promisify(exec)('echo app.zarn/x')).stdout, 'app.zarn/x\n');

    assert.equal((await once(fork('app.zarn/child.js'), 'message'))[0], 42);
    for (const options of [{}, { env: {} }, { execArgv: ['--no-warnings'] }]) {
      const worker = new (require('worker_threads').Worker)('./app.zarn/worker.js', options);
      const [[message]] = await Promise.all([once(worker, 'message'), once(worker, 'exit')]);
      assert.deepEqual(message, [42, options.execArgv ?? []]);
    }
  });
  assert.deepEqual(fs.readdirSync(sandbox.env.TMPDIR), []);
});

test('a member is copied out once, and the copy is gone however the process ends', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  desktop.write(archive('app.zarn', {
    'package.json': {},
    'data.tar.gz': 'bytes',
    'index.js': () => {
      const fs = require('fs');
      const opened = (globalThis.opened = process.binding('ulvo_common_zarn').createArchive(__dirname));
      const [first, second] = [opened.copyFileOut('data.tar.gz'), opened.copyFileOut('data.tar.gz')];
      const { mode } = fs.statSync(first);
      const isTemporary = first.startsWith(process.env.TMPDIR);
      const facts = [first === second, isTemporary, first.slice(-3), mode.toString(8), fs.readFileSync(first)];
      fs.writeSync(1, `${facts}\n`);
      eval(process.env.ENDING);
    },
  }));
  const leftovers = () => fs.readdirSync(desktop.env.TMPDIR).filter((name) => name.endsWith('.gz'));
  const asNode = { VANTORIN_RUN_AS_NODE: '1' };
  const endings = [
    { ...asNode, ENDING: '' },
    { ...asNode, ENDING: 'process.exit()' },
    { ...asNode, ENDING: 'throw 1' },
    { ...asNode, ENDING: 'process.kill(0, "SIGKILL")' },
    { ENDING: 'require("vantorin").app.on("ready", () => require("vantorin").app.quit())' },
    { ENDING: 'process.exit()' },
    { ENDING: 'process.crash()' },
  ];
  for (const env of endings) {
    const { lines, signal, stderr } = await desktop.run(EXECUTABLE, ['app.zarn'], { env });
    assert.deepEqual(lines, ['true,true,.gz,100600,bytes'], stderr);
    if (signal) await until(() => leftovers().length === 0);
    assert.deepEqual(leftovers(), [], env.ENDING);
  }
});

// The executable in place of the `node` command.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, Sandbox } = require('../support/sandbox');

for (const env of [{ VANTORIN_RUN_AS_NODE: '' }, { ULVO_SHELL_INTERNAL_RUN_AS_NODE: '1' }]) {
  test(`with ${JSON.stringify(env)} a script has its arguments, pipes, "beforeExit" and exit code`, async (t) => {
    const sandbox = new Sandbox(t);
    sandbox.write({
      'main.js': () => {
        console.log(JSON.stringify([process.execArgv, process.argv.slice(2), require.main === module]));
        process.stdin.pipe(process.stderr);
        let rounds = 0;
        process.on('beforeExit', () => rounds < 2 && setTimeout(() => console.log(`revived ${++rounds}`)));
        process.on('exit', (code) => console.log(`exit ${code}`));
        process.exitCode = 7;
      },
    });
    const args = ['--enable-logging', '--no-warnings', 'main.js', 'ä b', '--enable-logging'];
    const { code, lines, stderr } = await sandbox.run(EXECUTABLE, args, { env, input: 'piped' });
    assert.deepEqual(JSON.parse(lines[0]), [['--no-warnings'], ['ä b', '--enable-logging'], true]);
    assert.deepEqual(lines.slice(1), ['revived 1', 'revived 2', 'exit 7']);
    assert.deepEqual([code, stderr], [7, 'piped']);
  });
}

test('the command line means what it means to Node.js', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({
    'preload.js': 'globalThis.preloaded = 5;',
    'module.mjs': 'import os from "os"; console.log(await typeof os.cpus);',
    'fine.js': 'console.log("ran");',
    'broken.js': 'let let;',
  });
  const cases = [
    { args: ['-e', 'console.log(process.argv[1]); process.exit(3)', 'x'], stdout: /^x\n$/, code: 3 },
    { args: ['-r', './preload.js', '--js-flags=--expose-gc', '-p', 'preloaded + typeof gc'], stdout: /^5function\n$/ },
    { args: [], input: 'console.log(6 * 7)', stdout: /^42\n$/ },
    { args: ['module.mjs'], stdout: /^function\n$/ },
    { args: ['--version'], stdout: /^v18\./ },
    { args: ['--check', 'fine.js'] },
    { args: ['--check', 'broken.js'], stderr: /SyntaxError/, code: 1 },
    { args: ['missing.js'], stderr: /Cannot find module/, code: 1 },
    { args: ['-e', 'Promise.reject(new Error("late"))'], stderr: /Error: late/, code: 1 },
    { args: ['--no-such-option'], stderr: /bad option/, code: 9 },
  ];
  for (const { args, input, stdout = /^$/, stderr = /^$/, code = 0 } of cases) {
    const program = await sandbox.runAsNode(args, { input });
    assert.match(program.stderr, stderr, `${args}: ${program.stderr}`);
    assert.match(program.stdout, stdout, `${args}: ${program.stdout}`);
    assert.equal(program.code, code, `${args}`);
  }
});

test('an argument that is not UTF-8 is refused', async (t) => {
  const { code, stderr } = await new Sandbox(t).run('sh', ['-c', `exec "$0" "$(printf '\\377')"`, EXECUTABLE]);
  assert.deepEqual([code, stderr], [1, 'Could not convert arguments to utf8.']);
});

test('an application forks plain scripts, which can form a cluster', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({
    'index.js': () => {
      const child = require('child_process').fork(`${__dirname}/child.js`, ['argument'], { env: { OWN: 'variable' } });
      child.on('message', (message) => console.log(JSON.stringify(message)));
      child.on('close', (code) => process.exit(code));
    },
    'child.js': () => {
      const cluster = require('cluster');
      if (cluster.isWorker) return process.send([process.type, process.argv[2], process.env.OWN]);
      const worker = cluster.fork().on('message', (message) => process.send(message, () => worker.kill()));
      process.exitCode = 4;
    },
  });
  await app.ended();
  assert.deepEqual([app.lines, app.code], [['[null,"argument","variable"]'], 4], app.stderr);
});

test('`process` has our additions', async (t) => {
  const sandbox = new Sandbox(t);
  const { stdout } = await sandbox.checkAsNode((assert) => {
    const { vantorin, 'ulvo-shell': shell, chrome } = process.versions;
    assert.deepEqual([vantorin, shell, chrome], ['0.35.4', '0.35.4', '47.0.2526.73']);
    assert.equal(typeof process.binding('fs').open, 'function');
    for (const name of ['nothing', 'ulvo_common_nothing']) {
      assert.throws(() => process.binding(name), /No such/);
    }
    process.activateUvLoop();
    process.log('grü');
    process.log('n');
  });
  assert.equal(stdout, 'grün');
  assert.equal((await sandbox.runAsNode(['-e', 'process.crash()'])).signal, 'SIGSEGV');
});

'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const { describe, test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, until } = require('../support/sandbox');

// Prints "first" and then what it hears, or prints "later" and ends.
function instance() {
  const { app, BrowserWindow, dialog } = require('vantorin');
  if (process.env.NAME) app.setName(process.env.NAME);
  const isLater = app.makeSingleInstance((argv, folder) => {
    console.log(JSON.stringify({ argv, folder, ready: app.isReady() }));
    if (argv.includes('quit')) app.quit();
  });
  console.log(isLater ? 'later' : 'first');
  if (isLater) app.exit(0);
  require('node:assert').equal(app.makeSingleInstance(() => console.log('ignored')), false);
  require('node:assert').throws(() => app.getPath('userData'));
  // The dialog's loop takes messages before "ready".
  if (process.env.MODAL) dialog.showErrorBox('Waiting', 'for another instance');

  app.on('quit', () => process.env.LINGER && process.on('exit', () => (console.log('lingering'), process.hang())));
  app.on('ready', () => {
    if (!process.env.HANG) return;
    globalThis.kept = new BrowserWindow({ show: process.env.HANG === 'shown' });
    process.stdin.on('data', () => (console.log('hanging'), process.hang()));
  });
}

async function setUp(t) {
  const desktop = await Desktop.open(t);
  desktop.write({ 'app/package.json': { name: 'single' }, 'app/index.js': instance });
  const start = (args = [], options) => desktop.start(EXECUTABLE, [desktop.path('app'), ...args], options);
  return { desktop, start };
}

const role = async (program) => (await program.printed(/^(first|later)\n/m))[1];
const heard = (program) => program.lines.slice(1).map((line) => JSON.parse(line));

describe('makeSingleInstance', { concurrency: true }, () => {
  test('of twenty racers one is first, and hears the exact arguments and folders of the rest', async (t) => {
    const { desktop, start } = await setUp(t);
    // Longer than a socket address can be.
    const env = { NAME: 'long name '.repeat(15) };
    const racers = Array.from({ length: 20 }, (_, i) => {
      const [args, folder] = [[`"a b" ü\n${i}`, '', 'x'.repeat(i * 6000)], desktop.folder(`folder ${i}`)];
      const message = { argv: [EXECUTABLE, desktop.path('app'), ...args], folder, ready: true };
      return { message, program: start(args, { cwd: folder, env }) };
    });
    for (const racer of racers) racer.role = await role(racer.program);
    const later = racers.filter((racer) => racer.role === 'later');
    assert.equal(later.length, 19);

    const first = racers.find((racer) => racer.role === 'first').program;
    await until(() => heard(first).length === 19);
    const byFolder = (messages) => messages.sort((a, b) => a.folder.localeCompare(b.folder));
    assert.deepEqual(byFolder(heard(first)), byFolder(later.map((racer) => racer.message)));
    assert.equal(await role(start([], { env: { NAME: 'another application' } })), 'first');
  });

  test('the lock is free after SIGKILL, and after "quit" even while the process lingers', async (t) => {
    const { start } = await setUp(t);
    const killed = start();
    assert.equal(await role(killed), 'first');
    killed.kill();
    await killed.ended();

    const quitting = start([], { env: { LINGER: '1' } });
    assert.equal(await role(quitting), 'first');
    assert.equal(await role(start(['quit'])), 'later');
    await quitting.printed(/lingering/);
    assert.equal(await role(start()), 'first');
  });

  test('silent, malformed, endless and countless senders hold nothing up', async (t) => {
    const { desktop, start } = await setUp(t);
    const first = start([], { env: { VANTORIN_ENABLE_LOGGING: '1' } });
    await role(first);
    const address = desktop.path('home/.config/single/instance.socket');
    assert.equal(fs.statSync(address).mode & 0o777, 0o600);

    const silent = net.connect(address);
    t.after(() => silent.destroy());
    for (const data of ['', 'STOP\0/\0a\0', 'START\0/only a folder', 'START\0/\0unended']) {
      assert.deepEqual(await once(net.connect(address).end(data), 'data'), [Buffer.of(1)]);
    }
    await once(net.connect(address).end(`START\0/\0${'x'.repeat(20 << 20)}`), 'error');
    // Within the size limit, but millions of empty arguments.
    const countless = `START\0/\0${'\0'.repeat((8 << 20) - 8)}`;
    assert.deepEqual(await once(net.connect(address).end(countless), 'data'), [Buffer.of(1)]);
    await until(() => /Invalid start command: 8388600 arguments, more than 4194304\n/.test(first.stderr));
    // A real command line of many arguments still arrives.
    const many = Array(10_000).fill('a');
    assert.equal(await role(start([...many, 'quit'])), 'later');
    assert.deepEqual(heard(await first.ended()).map(({ argv }) => [argv.length, argv.at(-1)]), [[1, 'unended'], [10_003, 'quit']]);
  });

  test('a message taken before "ready" reaches the callback after it', async (t) => {
    const { desktop, start } = await setUp(t);
    const first = start([], { env: { MODAL: '1' } });
    await role(first);
    const focus = ['search', '--sync', '--onlyvisible', '--name', '^Error$', 'windowactivate', '--sync'];
    await desktop.run('xdotool', focus);
    const later = start(['early']);
    assert.deepEqual((await later.ended()).lines, ['later']);
    await desktop.run('xdotool', ['key', 'Return']);
    await until(() => heard(first).length === 1);
    assert.deepEqual(heard(first).map(({ argv, ready }) => [argv.at(-1), ready]), [['early', true]]);
  });

  for (const [HANG, killed] of [['hidden', true], ['shown', false]]) {
    test(`a hung first instance with a ${HANG} window is ${killed ? 'killed' : 'spared'}`, async (t) => {
      const { desktop, start } = await setUp(t);
      const first = start([], { env: { HANG } });
      if (!killed) await desktop.run('xdotool', ['search', '--sync', '--onlyvisible', '--pid', first.process.pid]);
      first.process.stdin.write('now');
      await first.printed(/hanging/);

      const later = start();
      await later.closed;
      assert.deepEqual(later.lines, ['later']);
      if (killed) assert.deepEqual(await until(() => first.process.signalCode), 'SIGKILL');
      assert.equal(fs.existsSync(`/proc/${first.process.pid}`), !killed);
    });
  }
});

// The debugger server of "--debug": a client over TCP, in the script-runtime mode and in an application.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, Sandbox, until } = require('../support/sandbox');

const GREETING = /^Type: connect\r\nV8-Version: [\d.]+-node\.\d+\r\nProtocol-Version: 1\r\nEmbedding-Host: Vantorin\r\nContent-Length: 0\r\n\r\n$/;

// The main script ticks, and stops at the statement while a client has the debugger on.
function ticking() {
  let ticks = 0;
  setInterval(() => {
    const local = `tick ${++ticks}`;
    debugger; // eslint-disable-line no-debugger
    console.log(local);
  }, 50);
}

// The loopback ports that a process listens on, from the kernel's tables.
function listeningPorts(pid) {
  const inodes = new Set();
  for (const fd of fs.readdirSync(`/proc/${pid}/fd`)) {
    const target = fs.readlinkSync(`/proc/${pid}/fd/${fd}`, { throwIfNoEntry: false });
    const [, inode] = /^socket:\[(\d+)\]$/.exec(target ?? '') ?? [];
    if (inode) inodes.add(inode);
  }
  return fs.readFileSync('/proc/net/tcp', 'utf8').split('\n').slice(1).map((line) => line.trim().split(/\s+/))
    .filter((fields) => fields[3] === '0A' && inodes.has(fields[9]))
    .map((fields) => parseInt(fields[1].split(':')[1], 16));
}

// A client of the debugger's framing, which keeps what arrives.
class Client {
  #buffer = Buffer.alloc(0);
  #waiting = new Map();
  #lastId = 0;
  events = [];

  static async connect(port) {
    const client = new Client(net.connect(port, '127.0.0.1'));
    await once(client.socket, 'connect');
    return client;
  }

  constructor(socket) {
    this.socket = socket;
    this.closed = once(socket, 'close');
    this.raw = '';
    socket.on('error', () => {});
    socket.on('data', (data) => {
      this.raw += data;
      this.#buffer = Buffer.concat([this.#buffer, data]);
      this.#parse();
    });
  }

  #parse() {
    for (;;) {
      const end = this.#buffer.indexOf('\r\n\r\n');
      if (end < 0) return;
      const length = Number(/Content-Length: (\d+)/.exec(this.#buffer.subarray(0, end))?.[1]);
      if (this.#buffer.length < end + 4 + length) return;
      const body = this.#buffer.subarray(end + 4, end + 4 + length).toString();
      this.#buffer = this.#buffer.subarray(end + 4 + length);
      if (length === 0) continue;
      const message = JSON.parse(body);
      if ('id' in message) this.#waiting.get(message.id)?.(message);
      else this.events.push(message);
    }
  }

  write(text) {
    this.socket.write(text);
  }

  frame(text) {
    this.write(`Content-Length: ${Buffer.byteLength(text)}\r\n\r\n${text}`);
  }

  call(method, params) {
    const id = ++this.#lastId;
    this.frame(JSON.stringify({ id, method, params }));
    return new Promise((resolve) => this.#waiting.set(id, resolve));
  }

  event(method) {
    return until(() => this.events.find((event) => event.method === method));
  }

  close() {
    this.socket.end();
    return this.closed;
  }
}

// Connects to whichever port of the process greets as the debugger; an application's other ports say nothing.
async function connectDebugger(program) {
  return until(async () => {
    for (const port of listeningPorts(program.process.pid)) {
      const client = await Client.connect(port);
      const greeted = await new Promise((resolve) => {
        const timer = setTimeout(resolve, 2000, false);
        client.socket.on('data', () => GREETING.test(client.raw) && resolve(true));
        client.closed.then(() => resolve(false), () => resolve(false)).finally(() => clearTimeout(timer));
      });
      if (greeted) return [client, port];
      client.socket.destroy();
    }
  });
}

const modes = {
  'the script-runtime mode': async (t, args) => {
    const sandbox = new Sandbox(t);
    sandbox.write({ 'main.js': ticking });
    return sandbox.start(EXECUTABLE, [...args, 'main.js'], { env: { VANTORIN_RUN_AS_NODE: '1' } });
  },
  'an application': async (t, args) => {
    const desktop = await Desktop.open(t, { windowManager: false });
    return desktop.launch({ 'index.js': ticking }, { args });
  },
};

for (const [mode, start] of Object.entries(modes)) {
  test(`in ${mode}, a client pauses, reads a local and leaves, one at a time, and garbage ends only its sender`,
    async (t) => {
      const program = await start(t, ['--debug=0']);
      const [client, port] = await connectDebugger(program);

      const second = await Client.connect(port);
      await second.closed;
      assert.equal(second.raw, 'Remote debugging session already active\r\n');

      assert.deepEqual((await client.call('Runtime.evaluate', {})).error.code, -32602);
      await client.call('Debugger.enable', {});
      const paused = await client.event('Debugger.paused');
      const [frame] = paused.params.callFrames;
      const { result } = await client.call('Debugger.evaluateOnCallFrame',
        { callFrameId: frame.callFrameId, expression: 'local' });
      const ticks = program.lines.length;
      assert.equal(result.result.value, `tick ${ticks + 1}`);

      // Leaving resumes the script.
      await client.close();
      await until(() => program.lines.length > ticks + 1);

      for (const garbage of ['garbage\r\n\r\n', 'Content-Length: -1\r\n\r\n', 'X'.repeat(100),
        'Content-Type: a\r\nContent-Length: 2\r\n\r\n{}']) {
        const sender = await Client.connect(port);
        await until(() => GREETING.test(sender.raw));
        sender.write(garbage);
        await sender.closed;
      }
      const last = await Client.connect(port);
      await until(() => GREETING.test(last.raw));
      // Two commands in one write, and one in two.
      last.write('Content-Length: 2\r\n\r\n{}Content-Length: 9\r\n\r\nnot json!');
      const split = last.call('Runtime.evaluate', { expression: '6 * 7' });
      assert.deepEqual((await split).result.result.value, 42);
      assert.equal(last.raw.match(/"code":-32600/g).length, 1);
      assert.equal(last.raw.match(/"code":-32700/g).length, 1);
      program.kill();
    });
}

test('ports: a busy or impossible one is logged and nothing listens, and "debug" wins over "debug-brk"', async (t) => {
  const busy = net.createServer().listen(0, '127.0.0.1');
  await once(busy, 'listening');
  t.after(() => busy.close());
  const sandbox = new Sandbox(t);
  sandbox.write({ 'main.js': 'setTimeout(() => {}, 100)' });
  for (const port of [busy.address().port, 70000, -1]) {
    const { code, stderr } = await sandbox.runAsNode(['--enable-logging', `--debug=${port}`, 'main.js']);
    assert.equal(code, 0);
    assert.match(stderr, new RegExp(`Could not bind socket to 127\\.0\\.0\\.1:${port}\\n(.*Address already in use\\n)?.*Cannot start debugger server`));
    assert.equal(/Address already in use/.test(stderr), port !== 70000 && port !== -1);
  }
  const { stderr } = await sandbox.runAsNode(['--enable-logging', '--debug-brk=70000', '--debug=0', 'main.js']);
  assert.doesNotMatch(stderr, /Cannot start/);
});

test('without the switch no server listens', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({ 'main.js': ticking });
  const program = sandbox.start(EXECUTABLE, ['main.js'], { env: { VANTORIN_RUN_AS_NODE: '1' } });
  await until(() => program.lines.length >= 3);
  assert.deepEqual(listeningPorts(program.process.pid), []);
  program.kill();
});

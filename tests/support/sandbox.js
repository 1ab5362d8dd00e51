// A private place to run the executable in: its own folder, HOME and TMPDIR.
// Everything started through a sandbox is killed when the sandbox closes.
'use strict';

const { spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { setTimeout: sleep } = require('node:timers/promises');

const BUILD = process.env.VANTORIN_BUILD ?? path.join(__dirname, '../../build');
const EXECUTABLE = path.join(BUILD, 'out/vantorin');

// Generous, because it only ever delays a failure.
const DEADLINE_MS = 30_000;

const SANITIZER_OPTIONS = ['ASAN_OPTIONS', 'LSAN_OPTIONS', 'UBSAN_OPTIONS', 'TSAN_OPTIONS'];

// Answers the first truthy result of `probe`, for state that announces no event.
// A probe that throws counts as not yet, so it may be written with assertions.
async function until(probe) {
  const deadline = Date.now() + DEADLINE_MS;
  let cause;
  do {
    try {
      const result = await probe();
      if (result) return result;
    } catch (error) {
      cause = error;
    }
    await sleep(20);
  } while (Date.now() < deadline);
  throw new Error(`Timed out waiting for ${probe}`, { cause });
}

// A running program. `stdout` and `stderr` hold what it has written so far.
class Program {
  stdout = '';
  stderr = '';

  constructor(command, args, options) {
    this.process = spawn(command, args, { ...options, detached: true });
    this.process.stdout.setEncoding('utf8').on('data', (text) => (this.stdout += text));
    this.process.stderr.setEncoding('utf8').on('data', (text) => (this.stderr += text));
    this.process.stdin.on('error', () => {}); // It need not read its input.
    this.closed = once(this.process, 'close');
  }

  // The lines of `stdout` that are complete and not empty.
  get lines() {
    return this.stdout.split('\n').slice(0, -1).filter(Boolean);
  }

  // Answers the match once `stdout` matches `pattern`.
  printed(pattern) {
    return until(() => pattern.exec(this.stdout)).catch(() => {
      throw new Error(`Expected ${pattern}, but got:\n${this.stdout}\n${this.stderr}`);
    });
  }

  // Answers this program, with its `code` and `signal`, once it has ended.
  async ended() {
    const timer = setTimeout(() => this.kill(), DEADLINE_MS);
    [this.code, this.signal] = await this.closed.finally(() => clearTimeout(timer));
    return this;
  }

  // Kills its children too.
  kill() {
    try {
      process.kill(-this.process.pid, 'SIGKILL');
    } catch {
      // They have all ended.
    }
  }
}

class Sandbox {
  #programs = [];

  // With a test context, the sandbox closes when that test ends.
  constructor(t) {
    this.root = fs.realpathSync(fs.mkdtempSync(path.join(os.tmpdir(), 'vantorin-test-')));
    this.env = {
      PATH: process.env.PATH,
      LANG: 'C.UTF-8',
      HOME: this.folder('home'),
      TMPDIR: this.folder('tmp'),
      XDG_RUNTIME_DIR: this.folder('run'),
      VANTORIN_BUILD: BUILD,
    };
    // A sanitized build reads its options from these (scripts/test --sanitize).
    for (const name of SANITIZER_OPTIONS) if (process.env[name]) this.env[name] = process.env[name];
    t?.after(() => this.close());
  }

  path(...names) {
    return path.resolve(this.root, ...names);
  }

  folder(name) {
    fs.mkdirSync(this.path(name), { recursive: true, mode: 0o700 });
    return this.path(name);
  }

  // Writes `{'relative/path': contents}`. A function stands for a script that
  // calls it, and any other object but a Buffer for its JSON text.
  write(files) {
    for (const [name, contents] of Object.entries(files)) {
      this.folder(path.dirname(name));
      fs.writeFileSync(this.path(name), toFileContents(contents));
    }
  }

  start(command, args = [], { env, ...options } = {}) {
    const program = new Program(command, args, { cwd: this.root, env: { ...this.env, ...env }, ...options });
    this.#programs.push(program);
    return program;
  }

  run(command, args, { input, ...options } = {}) {
    const program = this.start(command, args, options);
    program.process.stdin.end(input);
    return program.ended();
  }

  // Runs the executable in the script-runtime mode.
  runAsNode(args, { env, ...options } = {}) {
    return this.run(EXECUTABLE, args, { env: { VANTORIN_RUN_AS_NODE: '1', ...env }, ...options });
  }

  // Runs `body(assert, fs)`, which may be async, as a script of that mode. It fails unless `body` comes to its end.
  async checkAsNode(body, args = []) {
    const call = `Promise.resolve((${body})(require('node:assert/strict'), require('node:fs')))`;
    this.write({ 'check.js': `process.exitCode = 1; ${call}.then(() => (process.exitCode = 0));` });
    const program = await this.runAsNode([...args, 'check.js']);
    if (program.code !== 0) throw new Error(`Ended with ${program.signal ?? program.code}:\n${program.stderr}`);
    return program;
  }

  close() {
    for (const program of this.#programs.reverse()) program.kill();
    fs.rmSync(this.root, { recursive: true, force: true, maxRetries: 5 });
  }
}

function toFileContents(contents) {
  if (typeof contents === 'function') return `(${contents})();\n`;
  return typeof contents === 'string' || Buffer.isBuffer(contents) ? contents : JSON.stringify(contents);
}

module.exports = { BUILD, DEADLINE_MS, EXECUTABLE, Sandbox, toFileContents, until };

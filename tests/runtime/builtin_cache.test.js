// The compiled code of Node.js's built-in modules, which environments start from.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE, Sandbox } = require('../support/sandbox');

// What a script in the plain script runtime of `executable` learns of the modules it compiled.
async function cacheUsage(sandbox, executable = EXECUTABLE) {
  const script = `const { internalBinding } = require('internal/test/binding');
    require('node:os'); require('node:child_process');
    const usage = internalBinding('builtins').getCacheUsage();
    console.log(JSON.stringify([process.features.cached_builtins, [...usage.compiledWithCache], [...usage.compiledWithoutCache]]))`;
  const args = ['--expose-internals', '--no-warnings', '-e', script];
  const { code, stdout, stderr } = await sandbox.run(executable, args, { env: { VANTORIN_RUN_AS_NODE: '1' } });
  assert.equal(code, 0, stderr);
  const [cached, withCache, withoutCache] = JSON.parse(stdout);
  return { cached, withCache, withoutCache };
}

test('every module that an environment compiles comes from the cache, in every role', async (t) => {
  const { cached, withCache, withoutCache } = await cacheUsage(new Sandbox(t));
  assert.equal(cached, true);
  for (const id of ['internal/bootstrap/node', 'internal/modules/cjs/loader', 'ulvo/bootstrap', 'os', 'child_process'])
    assert.ok(withCache.includes(id), id);
  assert.deepEqual(withoutCache, []);

  const desktop = await Desktop.open(t, { windowManager: false });
  const app = desktop.launch({
    'index.js': () => {
      const { app, BrowserWindow } = require('vantorin');
      app.on('ready', () => {
        const window = new BrowserWindow({ show: false });
        window.on('page-title-updated', (event, title) => {
          console.log(JSON.stringify([process.features.cached_builtins, title]));
          app.quit();
        });
        window.loadURL(`file://${__dirname}/page.html`);
      });
    },
    'page.html': '<script>document.title = String(require("os").EOL === "\\n" && process.features.cached_builtins)</script>',
  });
  await app.ended();
  assert.equal(app.code, 0, app.stderr);
  assert.deepEqual(JSON.parse(app.lines[0]), [true, 'true']);
});

test('the loaders of a thread share their modules, and a worker thread has them all as well', async (t) => {
  const script = `const { internalBinding } = require('internal/test/binding');
    const { Worker, isMainThread, parentPort } = require('node:worker_threads');
    const report = () => [process.features.cached_builtins,
      require('internal/deps/cjs-module-lexer/lexer').parse('exports.a = 1').exports,
      typeof require('internal/deps/acorn/acorn/dist/acorn').Parser.parse, typeof fetch,
      require('original-fs') !== require('fs'), internalBinding('builtins').getCacheUsage().compiledWithCache.has('os')];
    if (isMainThread) {
      require('os');
      new Worker(__filename, { execArgv: ['--expose-internals'] }).on('message', (inWorker) =>
        console.log(JSON.stringify([report(), inWorker])));
    } else {
      require('os');
      parentPort.postMessage(report());
    }`;
  const sandbox = new Sandbox(t);
  const file = sandbox.path('threads.js');
  fs.writeFileSync(file, script);
  const { code, stdout, stderr } = await sandbox.runAsNode(['--expose-internals', '--no-warnings', file]);
  assert.equal(code, 0, stderr);
  const expected = [true, ['a'], 'function', 'function', true, true];
  assert.deepEqual(JSON.parse(stdout), [expected, expected]);
});

test('a cache that is damaged, or that another build made, is left alone', async (t) => {
  const sandbox = new Sandbox(t);
  const copy = sandbox.path('copy');
  fs.cpSync(path.dirname(EXECUTABLE), copy, { recursive: true });
  const file = path.join(copy, 'resources/builtins.cache');
  const original = fs.readFileSync(file);
  const key = original.subarray(0, original.indexOf('\n') + 1);
  const cases = {
    'missing': null,
    'empty': Buffer.alloc(0),
    'of another Node.js': Buffer.concat([Buffer.from(key.toString().replace(/v18\.\S+/, 'v18.0.0')), original.subarray(key.length)]),
    'cut off': original.subarray(0, original.length >> 1),
    'with a length beyond its end': Buffer.concat([key, Buffer.from([2, 0, 0, 0]), Buffer.from('fs'), Buffer.from([255, 255, 255, 127])]),
    'with an empty entry': Buffer.concat([key, Buffer.from([2, 0, 0, 0]), Buffer.from('fs'), Buffer.alloc(4)]),
  };
  for (const [name, contents] of Object.entries(cases)) {
    if (contents) fs.writeFileSync(file, contents);
    else fs.rmSync(file);
    const { cached, withCache, withoutCache } = await cacheUsage(sandbox, path.join(copy, 'vantorin'));
    assert.equal(cached, false, name);
    assert.deepEqual(['os', 'child_process'].map((id) => [withCache.includes(id), withoutCache.includes(id)]),
      [[false, true], [false, true]], name);
  }
  // An entry whose module's source has another length is compiled afresh, and the others still come from the cache.
  const entries = [];
  for (let at = key.length; at < original.length;) {
    const id = original.subarray(at + 4, at + 4 + original.readUInt32LE(at));
    at += 4 + id.length;
    const data = original.subarray(at + 4, at + 4 + original.readUInt32LE(at));
    at += 4 + data.length;
    entries.push([id.toString(), data]);
  }
  const data = new Map(entries);
  const field = (buffer) => [Buffer.from(Uint32Array.of(buffer.length).buffer), buffer];
  fs.writeFileSync(file, Buffer.concat([key, ...entries.flatMap(([id, code]) =>
    [...field(Buffer.from(id)), ...field(id === 'os' ? data.get('path') : code)])]));
  const { cached, withCache, withoutCache } = await cacheUsage(sandbox, path.join(copy, 'vantorin'));
  assert.equal(cached, true);
  assert.deepEqual(withoutCache, ['os']);
  assert.ok(withCache.includes('child_process'));
});

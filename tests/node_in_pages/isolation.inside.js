// With integration off, a preload script has Node.js and the page has no road to it.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');

const { NodePage } = require('../support/node_page');

const GLOBALS = ['require', 'module', 'process', 'Buffer', 'global', 'setImmediate', '__filename', '__dirname'];

function preload() {
  'use strict';
  const fs = require('fs');
  const { ipc } = require('vantorin');
  window.report = (channel, result, failure) => ipc.send(channel, result, failure);
  window.preloadSaw = [document.scripts.length, typeof global.process, typeof Buffer, typeof setImmediate];

  window.api = {
    // Uses the bridge in every way, long after the page's scripts have run.
    async work() {
      const late = require('./late');
      const names = fs.readdirSync(__dirname, {}).filter((name) => name === 'late.js');
      const child = require('child_process').spawn('echo', ['child']);
      const output = await require('stream/consumers').text(child.stdout);
      await new late.Job().run();
      process.binding('ulvo_common_v8_util').setHiddenValue(late, 'key', fs);
      ipc.sendSync('unheard', { nested: [fs.statSync('/'), Buffer.from('a')] });
      return `${names[0]} ${output} ${late.type} ${fs.existsSync.call(fs, '/')} ${require('./data').ok}`;
    },
    // What a careless preload might hand out.
    gifts: [
      ipc, fs.existsSync, fs.promises.access, fs.promises.access('/'), fs.statSync('/'), Buffer.from('small'),
      fs.readdirSync('/'), require('url').URL, new (require('url').URLSearchParams)('a=1').keys(),
      require('events').on(ipc, 'never'), require('timers/promises').setInterval(1),
    ],
    fail: () => fs.readFileSync('/absent'),
    // Whether a page's attempts have left a mark in Node.js.
    isPolluted: () => require('vm').runInThisContext('"polluted" in process || "polluted" in [].keys() || "polluted" in Buffer'),
  };
}

const FILES = {
  'preload.js': preload,
  'data.json': { ok: true },
  'late.js': `
    exports.type = process.type;
    exports.Job = class extends require('events') {
      constructor() { super(); }
      run() { return new Promise((resolve) => this.once('done', resolve) && setImmediate(() => this.emit('done'))); }
    };
    parseInt('1');`,
};

const open = (t, files) => NodePage.open(t, { ...FILES, ...files }, { nodeIntegration: false });

test('the preload script runs first, with globals that the page does not get', async (t) => {
  const page = await open(t, { 'index.html': '<script>var sawApi = typeof api</script>' });
  assert.deepEqual(await page.run((names) => [preloadSaw, sawApi, names.filter((name) => name in window)], GLOBALS),
    [[0, 'object', 'function', 'function'], 'object', []]);
});

test('without a preload script there is nothing, and only false or "disable" turns integration off', async (t) => {
  for (const [nodeIntegration, expected] of [[false, ''], ['disable', ''], ['yes', GLOBALS.join()], [0, GLOBALS.join()]]) {
    const page = await NodePage.open(t, {}, { nodeIntegration });
    page.contents.executeJavaScript(`document.title = 'has ' + ${JSON.stringify(GLOBALS)}.filter((name) => name in window)`);
    assert.equal((await once(page.contents, '-page-title-updated'))[1], `has ${expected}`.trim(), String(nodeIntegration));
  }
});

test('a preload is an absolute path or a file URL; anything else runs none', async (t) => {
  const fs = require('node:fs');
  const path = require('node:path');
  const { pathToFileURL } = require('node:url');
  const file = path.resolve('marker.js');
  fs.writeFileSync(file, 'window.marked = typeof require');
  const url = pathToFileURL(file).href;
  for (const [preferences, expected] of [
    [{ preload: file }, 'function'],
    [{ preloadURL: url }, 'function'],
    // A relative path keeps the URL from being read.
    [{ preload: 'marker.js', preloadURL: url }, 'undefined'],
    [{ preloadURL: 'http://127.0.0.1/marker.js' }, 'undefined'],
  ]) {
    const page = await NodePage.open(t, {}, { nodeIntegration: false, ...preferences });
    page.contents.executeJavaScript('document.title = `marked ${window.marked}`');
    assert.equal((await once(page.contents, '-page-title-updated'))[1], `marked ${expected}`, JSON.stringify(preferences));
  }
});

test('a page that spies on all of its built-ins is handed nothing of Node.js', async (t) => {
  const page = await open(t);
  const { result, spied, leaks } = await page.run(async () => {
    const { apply, construct, defineProperty, getOwnPropertyDescriptor, getPrototypeOf, ownKeys } = Reflect;
    const seen = { __proto__: null };
    let count = 0;
    let isSpying = false;
    const note = (place, values) => {
      for (let i = 0; isSpying && i < values.length; i++) seen[count++] = { place, value: values[i] };
    };
    const spy = (place, original) => new Proxy(original, {
      __proto__: null,
      apply: (target, receiver, args) => (note(place, [receiver]), note(place, args), apply(target, receiver, args)),
      construct: (target, args, newTarget) => (note(place, args), construct(target, args, newTarget)),
    });

    const types = [Object, Function, Array, Map, Set, WeakMap, WeakSet, WeakRef, FinalizationRegistry, Promise, Symbol, String,
      RegExp, Date, Error, ArrayBuffer, DataView, EventTarget, getPrototypeOf(Uint8Array)];
    const holders = [Reflect, JSON, getPrototypeOf([].keys()), ...types, ...types.map((type) => type.prototype)];
    const changes = holders.flatMap((holder) => ownKeys(holder).flatMap((key) => {
      const descriptor = { __proto__: null, ...getOwnPropertyDescriptor(holder, key) };
      const field = ['value', 'get'].find((name) => typeof descriptor[name] === 'function');
      if (!field || key === 'constructor') return [];
      return [{ holder, key, descriptor: { __proto__: null, ...descriptor, [field]: spy(String(key), descriptor[field]) } }];
    }));
    for (const key of ['Proxy', 'WeakRef', 'Map', 'Event', 'queueMicrotask']) window[key] = spy(key, window[key]);
    for (const key of ['then', 'get', 'set', 'value', 'id', 'kind', 'describe', 'encoding', 'withFileTypes', '_events', 0, 1, 2]) {
      changes.push({ holder: Object.prototype, key, descriptor: {
        __proto__: null,
        configurable: true,
        get() { note(key, [this]); },
        set(value) {
          note(key, [this, value]);
          defineProperty(this, key, { __proto__: null, value, writable: true, enumerable: true, configurable: true });
        },
      } });
    }
    // A sloppy function can ask who has called it, and with what.
    window.parseInt = function ask() {
      try { note('caller', ask.caller.arguments); } catch {}
    };
    for (let i = 0; i < changes.length; i++) defineProperty(changes[i].holder, changes[i].key, changes[i].descriptor);

    isSpying = true;
    const result = await api.work();
    isSpying = false;

    // Only a proxy, or what holds one, has a source but no text, or refuses to be cloned without being a function.
    const isFromNode = (value) => {
      if (typeof value === 'function') return /^(require|spawn|existsSync|emit)$/.test(value.name);
      return ['pid', 'readFileSync', '_handle', '_readableState', 'filename', 'stdout'].some((key) => key in Object(value));
    };
    const holdsNode = (value) => isFromNode(value) || (Array.isArray(value) && Array.prototype.some.call(value, isFromNode));
    const leaks = Object.values(seen).filter(({ value }) => holdsNode(value)).map(({ place }) => place);
    return { result, spied: count > 0, leaks };
  });
  assert.deepEqual({ result, spied, leaks }, { result: 'late.js child\n renderer true true', spied: true, leaks: [] });
});

test('nothing that the page is given leads to Node.js, or lets the page change it', async (t) => {
  const page = await open(t);
  const found = await page.run(async () => {
    const attempt = (script) => {
      try {
        return script();
      } catch (error) {
        return error;
      }
    };

    // Everything within reach by properties and prototypes, short of the page's own global object.
    const reached = new Set([...api.gifts, attempt(api.fail), attempt(() => api.gifts[0].on(1, 2))]);
    for (const object of reached) {
      const descriptors = Reflect.ownKeys(object).map((key) => Reflect.getOwnPropertyDescriptor(object, key));
      const read = (getter) => attempt(() => getter?.call(object));
      const next = [Object.getPrototypeOf(object), attempt(() => object.constructor),
        ...descriptors.flatMap(({ value, get, set }) => [value, get, set, typeof object === 'function' && read(get)])];
      for (const value of next) if (Object(value) === value && value !== window) reached.add(value);
    }

    const found = [];
    const compilers = [...reached].filter((value) => typeof value === 'function' && /Function$/.test(value.name));
    for (const compile of compilers) {
      const made = attempt(() => compile('window.compiledInPage = true'));
      window.compiledInPage = false;
      await attempt(() => made()?.next?.())?.catch?.(() => {});
      if (typeof made === 'function' && !compiledInPage) found.push(compile.name);
    }
    found.push(...[...reached].filter((value) => Object.hasOwn(value, 'pid') || Object.hasOwn(value, 'readFileSync')));

    // Node.js's own `Function` would compile the text there.
    const [ipc] = api.gifts;
    if (ipc.once('compile', Function).rawListeners('compile')[0]('return typeof process')() !== 'undefined') found.push('callback');

    for (const object of reached) {
      attempt(() => { object.polluted = true; });
      attempt(() => Object.defineProperty(object, 'polluted', { value: true }));
      attempt(() => Reflect.set(ipc, 'polluted', true, object));
      attempt(() => ipc.__defineGetter__.call(object, 'polluted', () => true));
    }
    const small = api.gifts.find(ArrayBuffer.isView);
    return { found, compilers: compilers.length, isPolluted: api.isPolluted(), bytes: small.buffer.byteLength };
  });
  assert.deepEqual(found, { found: [], compilers: 3, isPolluted: false, bytes: 5 });
});

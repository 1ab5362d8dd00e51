// How values cross between the page's engine and V8. The cases run in one page, as its own scripts would.
'use strict';

const { test } = require('node:test');

const { NodePage } = require('../support/node_page');

const PAGE = `<!doctype html><body><script>(${() => {
  window.assert = require('assert/strict');
  window.EventEmitter = require('events');
  window.fs = require('fs');
  window.util = require('util');
  // Evaluates in V8.
  window.inNode = (script) => require('vm').runInThisContext(`(${script})`);
  window.caught = (script) => {
    try {
      script();
    } catch (error) {
      return error;
    }
  };
  // Gives both collectors work until `isDone`. Neither can be told to run from a page.
  window.collectUntil = async (isDone) => {
    while (!isDone()) {
      for (let i = 0; i < 8; i++) window.garbage = new ArrayBuffer(32 << 20);
      inNode(() => gc())();
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  };
  require('v8').setFlagsFromString('--expose-gc');
  inNode((gc) => void (globalThis.gc = gc))(require('vm').runInNewContext('gc'));
}})()</script>`;

const CASES = {
  'every value comes back as itself': () => {
    const echo = inNode((value) => [value][0]);
    const values = [undefined, null, true, -0, NaN, 2 ** 53, -(10n ** 30n), '', 'a\0b', 'é\ud800', '☃'.repeat(1e6),
      'x'.repeat(49), Symbol('own'), Symbol(), Symbol.for('shared'), Symbol.iterator, {}, [], () => {}, class {}, new Date(),
      /a/gi, new Map(), new Error(), Promise.resolve(), new ArrayBuffer(0), new Float64Array(2), document.body, window,
      Object, Function, Error.prototype, fs, Buffer.from('a'), fs.promises.stat('/'), fs.statSync('/').mtime];
    values.forEach((value, i) => assert.ok(Object.is(echo(value), value), `value ${i}`));
    assert.equal(inNode((...args) => args.length)(...Array(30_000).fill('many')), 30_000);
  },

  'objects and arrays of Node.js behave like the page\'s own': () => {
    const data = inNode(() => ({ list: [3, 1, 2], nested: { get twice() { return this.n * 2; }, n: 2 } }))();
    assert.equal(JSON.stringify(data), '{"list":[3,1,2],"nested":{"twice":4,"n":2}}');
    assert.ok(data instanceof Object && Array.isArray(data.list) && data.list instanceof Array);
    assert.ok(data.constructor === Object && 'toString' in data && !('absent' in data) && data.hasOwnProperty('list'));
    assert.deepEqual([...data.list.toSorted(), ...[0].concat(data.list)], [1, 2, 3, 0, 3, 1, 2]);
    data.list.push(4);
    delete data.nested;
    assert.equal(inNode((object) => JSON.stringify(object))(data), '{"list":[3,1,2,4]}');

    process.env.SET_BY_PAGE = 1;
    assert.equal(`${require('child_process').execSync('echo $SET_BY_PAGE')}`, '1\n');
    const virtual = new Proxy({}, { get: (target, key) => `${key}!`, has: () => true });
    assert.equal(inNode((object) => 'any' in object && object.any)(virtual), 'any!');
  },

  'frozen and sealed objects keep the rules of proxies': () => {
    'use strict';
    const [frozen, closed] = inNode(() => [Object.freeze([{ a: 1 }]), Object.preventExtensions({ a: 1, b: 2 })])();
    assert.ok(Object.isFrozen(frozen) && !Object.isExtensible(closed));
    assert.throws(() => frozen.push(1), TypeError);
    assert.equal(frozen[0].a, 1);
    inNode((object) => delete object.a)(closed);
    closed.b = 3;
    assert.deepEqual([Object.entries(closed), 'a' in closed], [[['b', 3]], false]);
    const own = { a: 1 };
    assert.ok(inNode((object) => Object.isFrozen(Object.freeze(object)))(own) && Object.isFrozen(own));
  },

  'the page extends the classes of Node.js': async () => {
    class Counter extends EventEmitter {
      #count = 0;
      constructor() {
        super();
        super.setMaxListeners(3);
      }
      add() {
        this.emit('count', ++this.#count);
      }
    }
    function Old() {
      EventEmitter.call(this);
    }
    util.inherits(Old, EventEmitter);
    class Resource extends require('async_hooks').AsyncResource {
      #secret = 7;
      get secret() {
        return this.#secret;
      }
    }
    class Shout extends require('stream').Transform {
      _transform(chunk, encoding, done) {
        done(null, `${chunk}`.toUpperCase());
      }
    }

    const seen = [];
    const counter = new Counter().on('count', function (count) { seen.push(this === counter, count); });
    counter.add();
    assert.deepEqual(seen, [true, 1]);
    assert.ok(counter instanceof Counter && counter instanceof EventEmitter && process instanceof EventEmitter);
    EventEmitter.defaultMaxListeners = 5;
    assert.deepEqual([counter.getMaxListeners(), new Old().getMaxListeners()], [3, 5]);
    assert.ok(Counter.once === { ...EventEmitter }.once && Object.getPrototypeOf(require('stream')) === EventEmitter);
    assert.ok(new Old().on('a', () => {}).emit('a') && !new Old().emit('a'));
    const resource = new Resource('test');
    assert.equal(resource.runInAsyncScope(function () { return this.secret; }, resource), 7);
    const { text } = require('stream/consumers');
    assert.match(await text(fs.createReadStream(__filename).pipe(new Shout())), /^<!DOCTYPE HTML>/);
  },

  'errors keep their type, their identity and the line that caused them': () => {
    const missing = caught(function readAbsentFile() { fs.readFileSync('/absent'); });
    assert.ok(missing instanceof Error && missing.code === 'ENOENT');
    assert.equal(Object.prototype.toString.call(missing), '[object Error]');
    assert.match(missing.stack, /^Error: ENOENT[^]*node:fs[^]*at readAbsentFile/);
    assert.doesNotMatch(missing.stack, /bridge/);
    assert.ok(caught(() => fs.readFileSync({})) instanceof TypeError);

    for (const thrown of [new RangeError('own'), undefined, 'text']) {
      assert.equal(caught(() => new EventEmitter().on('a', () => { throw thrown; }).emit('a')), thrown);
    }
    assert.ok(inNode((error) => error instanceof RangeError)(new RangeError()));
  },

  'running out of stack across the engines is a RangeError, and deep in the page Node.js still works': () => {
    const emitter = new EventEmitter().on('a', () => emitter.emit('a'));
    assert.ok(caught(() => emitter.emit('a')) instanceof RangeError);
    let limit = 0;
    caught(function descend() { limit++; descend(); });
    const from = (depth) => (depth ? [from(depth - 1)][0] : fs.existsSync('/'));
    assert.ok(from(limit >> 2));
  },

  'promises of Node.js are real ones, and those of the page can be awaited there': async () => {
    const running = util.promisify(require('child_process').exec)('echo out');
    assert.ok(Promise.resolve(running) === running && running.child.pid > 0);
    assert.equal((await running).stdout, 'out\n');
    await assert.rejects(fs.promises.stat('/absent'), { code: 'ENOENT' });
    assert.equal(await inNode(async (promise) => await promise + 1)(util.promisify(setTimeout)(1, 1)), 2);

    const unhandled = new Promise((resolve) => addEventListener('unhandledrejection', resolve, { once: true }));
    fs.promises.stat('/absent');
    assert.equal((await unhandled).reason.code, 'ENOENT');
  },

  'iterators, collections, dates and URLs': async () => {
    assert.deepEqual([...inNode(function* (items) { yield* items; })(new Set('ab'))], ['a', 'b']);
    const chunks = [];
    for await (const chunk of require('stream').Readable.from((async function* () { yield 1; yield 2; })())) {
      chunks.push(chunk);
    }
    assert.deepEqual(chunks, [1, 2]);

    const map = inNode(() => new Map([['a', 1]]))();
    const key = [];
    map.set(key, 2);
    assert.ok(map instanceof Map && map.size === 2 && map.get(key) === 2 && new Map(map).get('a') === 1);

    const { mtime } = fs.statSync(__filename);
    Date.prototype.setTime.call(mtime, 86_400_000);
    fs.utimesSync(__filename, new Date(1000), mtime);
    assert.deepEqual([fs.statSync(__filename).atimeMs, fs.statSync(__filename).mtimeMs], [1000, 86_400_000]);
    assert.equal(inNode((pattern) => 'aA'.replace(pattern, '-'))(/a/gi), '--');

    const url = new URL('absent', location.href);
    assert.ok(!fs.existsSync(url) && fs.existsSync(Object.assign(url, { pathname: '/' })));
  },

  'Buffers and typed arrays share their bytes': async () => {
    const buffer = Buffer.from('abcd');
    buffer[0] = 65;
    assert.ok(Buffer.isBuffer(buffer) && buffer instanceof Uint8Array && ArrayBuffer.isView(buffer));
    assert.deepEqual([`${buffer}`, `${buffer.subarray(1, 3)}`, new TextDecoder().decode(buffer)], ['Abcd', 'bc', 'Abcd']);
    assert.equal(JSON.stringify(Buffer.of(1)), '{"type":"Buffer","data":[1]}');

    const words = new Uint16Array(4);
    Buffer.from(words.buffer, 2, 4).fill(1);
    assert.deepEqual([...words], [0, 257, 257, 0]);
    assert.equal(inNode((view) => view.getUint16(0))(new DataView(words.buffer, 2)), 257);
    assert.equal(Buffer.concat([Buffer.alloc(0), new Uint8Array(0)]).length, 0);

    // Every kind of view, either way, keeps its kind and its bytes.
    const describe = inNode((view) => `${view.constructor.name} ${view.byteOffset} ${view.byteLength}`);
    const make = inNode((name, buffer) => new globalThis[name](buffer, 8, 1));
    for (const Type of [Int8Array, Uint8Array, Uint8ClampedArray, Int16Array, Uint16Array, Int32Array, Uint32Array,
      Float32Array, Float64Array, BigInt64Array, BigUint64Array, DataView]) {
      const view = new Type(new ArrayBuffer(16), 8, 1);
      assert.equal(describe(view), `${Type.name} 8 ${view.byteLength}`);
      const made = make(Type.name, view.buffer);
      assert.ok(made instanceof Type && made.buffer === view.buffer && made.byteLength === view.byteLength, Type.name);
    }

    const file = `${__dirname}/parts`;
    const handle = await fs.promises.open(file, 'w');
    await handle.writev([buffer, new Uint8Array([33])]);
    await handle.close();

    // These cannot be shared, and are lent.
    for (const memory of [new WebAssembly.Memory({ initial: 1 }).buffer, new ArrayBuffer(8, { maxByteLength: 16 })]) {
      fs.readSync(fs.openSync(file), new Uint8Array(memory, 1, 5));
      assert.equal(new TextDecoder().decode(new Uint8Array(memory, 0, 7).slice()), '\0Abcd!\0');
    }
  },

  'util.inspect shows an object of the page as it shows its own': () => {
    const makeValues = () => {
      class Point { x = 1; }
      const cycle = { list: [1, , 'a'] };
      cycle.list.push(cycle);
      return [cycle, new Map([[{ a: 1 }, new Set([2])]]), new Point(), Point, async function named() {}, new Date(0),
        { a: { b: { c: { d: 1 } } }, get lazy() { return 1; }, [Symbol('s')]: 1n }, Object.create(null),
        Object.freeze({ a: [1] }), { [Symbol.for('nodejs.util.inspect.custom')]: () => 'custom' }, new Int8Array(1)];
    };
    assert.deepEqual(makeValues().map((value) => util.inspect(value)), inNode(makeValues)().map((value) => util.inspect(value)));
    assert.match(util.inspect(Object.assign(new TypeError('bad'), { code: 1 })), /^TypeError: bad\n {4}at [^]*code: 1/);
    assert.deepEqual([util.types.isMap(new Map()), util.types.isNativeError(new Error()), util.types.isProxy({})],
      [true, true, false]);
  },

  'assert tells the page\'s objects apart': () => {
    const makers = [(n) => new Map([[1, { n }]]), (n) => new Set([n]), (n) => [new Date(n)], (n) => new Error(n),
      (n) => ({ bytes: Buffer.of(n) })];
    for (const make of makers) {
      assert.deepEqual(make(1), inNode(make)(1));
      assert.equal(caught(() => assert.deepEqual(make(1), make(2)))?.code, 'ERR_ASSERTION', `${make}`);
      assert.ok(!util.isDeepStrictEqual(make(1), make(2)));
    }
    assert.match(caught(() => assert.equal({ left: 1 }, { right: 1 })).message, /left: 1[^]*right: 1/);
  },

  'objects of either engine can be cloned by the other': async () => {
    const parsed = require('path').parse('/a/b.c');
    assert.deepEqual(structuredClone({ parsed, map: inNode(() => new Map([[1, [2]]]))() }),
      { parsed, map: new Map([[1, [2]]]) });
    assert.equal(caught(() => structuredClone(fs)).name, 'DataCloneError');
    for (const bytes of [Buffer.from(new Uint8Array([1]).buffer), Buffer.alloc(1, 1)]) {
      assert.equal(structuredClone(bytes, { transfer: [bytes.buffer] })[0], 1);
    }

    const v8 = require('v8');
    const data = { list: [new Set([1])], when: new Date(5) };
    assert.deepEqual(v8.deserialize(v8.serialize(data)), data);
    const { Worker } = require('worker_threads');
    const source = 'const threads = require("worker_threads"); threads.parentPort.postMessage(threads.workerData)';
    assert.deepEqual((await EventEmitter.once(new Worker(source, { eval: true, workerData: data }), 'message'))[0], data);
  },

  'each engine\'s queues run when the other\'s script ends, and not before': async () => {
    const order = [];
    await new Promise((resolve) => {
      setTimeout(() => resolve(order.push('timer')));
      process.nextTick(() => order.push('tick'));
      order.push('script');
    });
    await new Promise((resolve) => {
      setImmediate(() => {
        queueMicrotask(() => order.push('microtask'));
        document.body.addEventListener('click', () => {});
        document.body.click();
        order.push('callback');
      });
      setImmediate(() => resolve(order.push('next callback')));
    });
    assert.deepEqual(order, ['script', 'tick', 'timer', 'callback', 'microtask', 'next callback']);
  },

  'a tick runs after the promise callbacks that the page queued before it first reached Node.js': async () => {
    const run = (from, first) => new Promise((resolve) => from(() => {
      const order = [];
      const done = (name) => order.push(name) === 2 && resolve(order.join(' '));
      const queue = { tick: () => process.nextTick(done, 'tick'), promise: () => Promise.resolve('promise').then(done) };
      queue[first]();
      queue[first === 'tick' ? 'promise' : 'tick']();
    }));
    // Node.js itself answers "tick promise" to each.
    assert.deepEqual([await run(setTimeout, 'tick'), await run(setTimeout, 'promise'), await run(setImmediate, 'tick')],
      ['tick promise', 'promise tick', 'promise tick']);
  },

  'what one engine drops, the other collects': async () => {
    let collected = 0;
    const inPage = new FinalizationRegistry(() => collected++);
    const inV8 = inNode((count) => new FinalizationRegistry(count))(() => collected++);
    window.registries = [inPage, inV8];
    const makeObject = inNode((registry) => { const object = {}; registry.register(object); return object; });
    for (let i = 0; i < 1000; i++) {
      const own = i % 2 ? {} : new Uint8Array(1).buffer;
      inPage.register(own);
      makeObject(inV8).own = own;
    }
    // The page's collector may find a few on the stack.
    await collectUntil(() => collected > 1900);
  },

  'hidden values, destructors and IDWeakMap follow the page\'s objects, not their proxies': async () => {
    const v8Util = process.binding('ulvo_common_v8_util');
    const map = new (process.binding('ulvo_common_id_weak_map').IDWeakMap)();
    const kept = {};
    const destroyed = new Set();
    const watch = (object, id) => {
      map.set(id, object);
      v8Util.setDestructor(object, destroyed.add.bind(destroyed, id));
    };
    v8Util.setHiddenValue(kept, 'key', 'value');
    const hash = v8Util.getObjectHash(kept);
    for (let id = 0; id <= 100; id++) watch(id ? {} : kept, id);

    await collectUntil(() => destroyed.size > 50);
    assert.deepEqual([map.get(0) === kept, destroyed.has(0), [...destroyed].some((id) => map.has(id))], [true, false, false]);
    assert.deepEqual([v8Util.getHiddenValue(kept, 'key'), v8Util.getObjectHash(kept), Reflect.ownKeys(kept)], ['value', hash, []]);
    v8Util.deleteHiddenValue(kept, 'key');
    assert.equal(v8Util.getHiddenValue(kept, 'key'), undefined);
    assert.throws(() => v8Util.getHiddenValue(kept, 1), /Error processing argument 1/);
    assert.throws(() => map.set(1.5, kept), /Error processing argument 0/);
  },
};

test('the bridge', async (t) => {
  const page = await NodePage.open(t, { 'index.html': PAGE });
  for (const [name, script] of Object.entries(CASES)) await t.test(name, () => page.run(script));
});

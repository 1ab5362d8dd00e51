// The binding layer, as the common modules show it.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { archive } = require('../support/archive');
const { Sandbox } = require('../support/sandbox');

test('missing, mistyped and foreign arguments and receivers are refused', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write(archive('a.zarn', {}));
  await sandbox.checkAsNode((assert) => {
    const { IDWeakMap } = process.binding('ulvo_common_id_weak_map');
    const v8Util = process.binding('ulvo_common_v8_util');
    const other = process.binding('ulvo_common_zarn').createArchive('a.zarn');
    const map = new IDWeakMap();

    const missing = [TypeError, 'Insufficient number of arguments.'];
    const wrong = (index) => [TypeError, `Error processing argument ${index}.`];
    const destroyed = [Error, 'Object has been destroyed'];
    const cases = [
      [() => map.set(), missing],
      [() => map.set(1), missing],
      [() => map.set('1'), wrong(0)], // The first failure is the one reported.
      [() => map.set(1.5, {}), wrong(0)],
      [() => map.set(2 ** 31, {}), wrong(0)],
      [() => map.set(1, null), wrong(1)],
      [() => v8Util.createObjectWithName(5), wrong(0)],
      [() => v8Util.setDestructor({}, {}), wrong(1)],
      [() => other.stat(undefined), wrong(0)],
      [() => map.has.call({}, 'also wrong'), destroyed],
      [() => Object.create(map).has(1), destroyed],
      [() => map.has.call(other, 1), wrong(0)],
      [() => other.getFd.call(map), wrong(0)],
      [() => map.has.call(new (process.binding('tcp_wrap').TCP)(0), 1), wrong(0)],
      [() => IDWeakMap(), [Error, 'Requires constructor call']],
    ];
    for (const [call, [type, message]] of cases) {
      assert.throws(call, { name: type.name, message }, `${call}`);
    }
    assert.equal(map.has(1), false);
  });
});

test('a collected object leaves its map, and its destructor runs once, from a later task', async (t) => {
  const { stderr } = await new Sandbox(t).checkAsNode(async (assert) => {
    const { setDestructor } = process.binding('ulvo_common_v8_util');
    const map = new (process.binding('ulvo_common_id_weak_map').IDWeakMap)();
    const calls = [];
    const kept = {};
    const destructed = new Promise((resolve) => {
      for (const [id, object] of [[1, {}], [2, {}], [2, kept]]) {
        map.set(id, object);
        setDestructor(object, function () {
          if (calls.push([id, this === globalThis, arguments.length]) === 2) resolve();
        });
      }
    });
    gc();
    assert.deepEqual([map.has(1), map.get(1), calls], [false, undefined, []]);
    await destructed;
    gc();
    await new Promise((resolve) => process.once('beforeExit', resolve));
    assert.deepEqual(calls.sort(), [[1, true, 0], [2, true, 0]]);

    assert.equal(map.get(2), kept);
    map.remove(2);
    map.remove(2);
    map.set(3, kept);
    map.clear();
    assert.deepEqual([map.has(2), map.has(3)], [false, false]);
  }, ['--js-flags=--expose-gc', '--enable-logging']);
  assert.deepEqual(stderr.match(/Removing unexist.*/g), ['Removing unexist object with ID 2']);
});

test('hidden values stay invisible, and the other engine utilities work', (t) =>
  new Sandbox(t).checkAsNode((assert) => {
    const v8Util = process.binding('ulvo_common_v8_util');
    const object = v8Util.createObjectWithName('Named');
    assert.equal(object.constructor.name, 'Named');
    assert.equal(v8Util.getObjectHash(object), v8Util.getObjectHash(object));

    v8Util.setHiddenValue(object, 'key', 'secret');
    assert.equal(v8Util.getHiddenValue(object, 'key'), 'secret');
    assert.deepEqual([Reflect.ownKeys(object), 'key' in object], [[], false]);
    assert.equal(v8Util.getHiddenValue(Object.create(object), 'key'), undefined);
    v8Util.deleteHiddenValue(object, 'key');
    assert.equal(v8Util.getHiddenValue(object, 'key'), undefined);
    assert.equal(v8Util.takeHeapSnapshot(), undefined);
  }));

test('the common modules can be used in worker threads', (t) =>
  new Sandbox(t).checkAsNode(async (assert) => {
    function work() {
      const map = new (process.binding('ulvo_common_id_weak_map').IDWeakMap)();
      // The destructor runs from a later task, and then the worker ends with 5.
      const running = setInterval(() => {}, 1000);
      (() => {
        map.set(1, {});
        process.binding('ulvo_common_v8_util').setDestructor(map.get(1), () => {
          process.exitCode += 1;
          clearInterval(running);
        });
      })();
      gc();
      process.exitCode = map.has(1) ? 1 : 4;
    }
    const { Worker } = require('worker_threads');
    const run = () => require('events').once(new Worker(`(${work})()`, { eval: true }), 'exit');
    assert.deepEqual(await Promise.all([run(), run()]), [[5], [5]]);
    assert.deepEqual(await run(), [5]);
  }, ['--js-flags=--expose-gc']));

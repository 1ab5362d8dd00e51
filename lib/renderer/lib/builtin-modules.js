// Some functions of Node.js look at what an object is inside, and would see only a proxy in one of the page's. Their
// modules are adapted when the page first asks for them.
'use strict';

const bridge = require('./bridge');

const { isProxy } = bridge;
let copies;
const copyDeep = (value) => (copies ??= require('./copies')(bridge)).copyDeep(value);

function replace(object, names, makeMethod) {
  for (const name of names) {
    const original = object[name];
    object[name] = Object.defineProperty(makeMethod(original), 'name', { value: original.name });
  }
}

// The first `count` arguments are copied together, so that what they share they still share.
const withCopies = (count) => (original) => function (...args) {
  return original.call(this, ...copyDeep(args.slice(0, count)), ...args.slice(count));
};

// For an assertion that needs copies only to word its failure.
const failingWithCopies = (original) => (...args) => {
  try {
    original(...args);
  } catch {
    withCopies(2)(original)(...args);
  }
};

function adaptAssert() {
  for (const assert of [require('assert'), require('assert').strict]) {
    replace(assert, ['deepEqual', 'deepStrictEqual', 'notDeepEqual', 'notDeepStrictEqual'], withCopies(2));
    replace(assert, ['strictEqual', 'notStrictEqual'], failingWithCopies);
  }
  const { strict } = require('assert');
  Object.assign(strict, { equal: strict.strictEqual, notEqual: strict.notStrictEqual });
}

function adaptUtil() {
  const util = require('util');
  replace(util, ['isDeepStrictEqual'], withCopies(2));

  const [, AsyncFunction, GeneratorFunction, AsyncGeneratorFunction] = bridge.intrinsics.functionTypes;
  const TYPES = {
    isAsyncFunction: [AsyncFunction, AsyncGeneratorFunction],
    isGeneratorFunction: [GeneratorFunction, AsyncGeneratorFunction],
    isMap: [Map],
    isNativeError: [Error],
    isPromise: [Promise],
    isProxy: [],
    isSet: [Set],
    isWeakMap: [WeakMap],
    isWeakSet: [WeakSet],
  };
  // A new object, because Node.js itself must go on seeing the truth.
  util.types = { ...util.types };
  for (const [name, types] of Object.entries(TYPES)) {
    replace(util.types, [name], (original) => (value) =>
      (isProxy(value) ? types.some((Type) => value instanceof Type) : original(value)));
  }
}

// Node.js passes the caller's array on to native code, which ends the process if it is not a real one.
const withRealArray = (index) => (original) => function (...args) {
  if (isProxy(args[index]) && Array.isArray(args[index])) args[index] = [...args[index]];
  return original.apply(this, args);
};

const ADAPTERS = new Map([
  ['assert', adaptAssert],
  ['fs', () => replace(process.binding('fs'), ['readBuffers', 'writeBuffers'], withRealArray(1))],
  ['util', adaptUtil],
  ['v8', () => replace(require('v8'), ['serialize'], withCopies(1))],
  ['vm', () => replace(require('vm'), ['compileFunction'], withRealArray(1))],
  ['worker_threads', () => replace(require('worker_threads').MessagePort.prototype, ['postMessage'], withCopies(1))],
]);

// Answers what the page gets for `request`, which Node.js has answered with `exports`.
module.exports = function adaptBuiltin(request, exports) {
  const [name, part] = request.replace(/^(node:|original-)/, '').split('/');
  const adapt = ADAPTERS.get(name);
  if (ADAPTERS.delete(name)) adapt();
  return name === 'util' && part === 'types' ? require('util').types : exports;
};

// What `util.inspect` shows for an object of the page: a copy of its first level.
'use strict';

const { inspect, types } = require('util');

const bridge = require('./bridge');
const { copyShallow } = require('./copies')(bridge);

// A cycle shows only if an object gives the same copy twice, so a copy is used again for as long as it is true.
const latestCopies = new WeakMap();

const contentsOf = (copy) => [
  Object.getPrototypeOf(copy),
  ...Reflect.ownKeys(copy).flatMap((key) => [key, Object.getOwnPropertyDescriptor(copy, key).value]),
  ...(types.isMap(copy) ? [...Map.prototype.entries.call(copy)].flat() : []),
  ...(types.isSet(copy) ? Set.prototype.values.call(copy) : []),
];

function haveSameContents(a, b) {
  const [first, second] = [a, b].map(contentsOf);
  return first.length === second.length && first.every((item, i) => Object.is(item, second[i]));
}

// The page's engine leaves the message out of a stack.
function restyleStack(copy) {
  const heading = Error.prototype.toString.call(copy);
  if (typeof copy.stack !== 'string' || copy.stack.includes(heading)) return;
  const frames = bridge.parseFrames(copy.stack).map(({ text }) => `    at ${text}`);
  Reflect.defineProperty(copy, 'stack', { value: [heading, ...frames].join('\n') });
}

function copyFunction(value) {
  const isClass = Object.getOwnPropertyDescriptor(value, 'prototype')?.writable === false;
  const blank = isClass ? class {} : value[Symbol.toStringTag] === 'AsyncFunction' ? async () => {} : () => {};
  return copyShallow(value, blank);
}

module.exports = function inspectProxy(proxy, depth, options, ...rest) {
  const custom = proxy[inspect.custom];
  if (typeof custom === 'function' && proxy.constructor?.prototype !== proxy) {
    const shown = Reflect.apply(custom, proxy, [depth, options, ...rest]);
    if (shown !== proxy) return shown;
  }
  if (typeof proxy === 'function') return inspect(copyFunction(proxy), { ...options, depth });

  const copy = copyShallow(proxy);
  if (copy instanceof Error) restyleStack(copy);
  const latest = latestCopies.get(proxy)?.deref();
  if (latest && haveSameContents(latest, copy)) return latest;
  latestCopies.set(proxy, new WeakRef(copy));
  return copy;
};

// Ways to change Node.js's built-in modules from the inside.
'use strict';

const { BuiltinModule } = require('internal/bootstrap/realm');

// Replaces a method with `wrap(previous)`, which takes over its name, its length and its other properties.
function replace(object, name, wrap) {
  const previous = object[name];
  const replacement = wrap(previous);
  for (const key of Reflect.ownKeys(previous)) {
    if (key === 'prototype') continue;
    const { enumerable } = Object.getOwnPropertyDescriptor(previous, key);
    Object.defineProperty(replacement, key, { value: previous[key], enumerable, writable: true, configurable: true });
  }
  object[name] = replacement;
}

// Has `around(load)` called in place of the first loading of a module.
function interceptLoad(id, around) {
  const builtin = BuiltinModule.map.get(id);
  const load = builtin.compileForInternalLoader;
  builtin.compileForInternalLoader = () => {
    builtin.compileForInternalLoader = load;
    around(() => builtin.compileForInternalLoader());
    return builtin.exports;
  };
}

// Calls `patch(exports)` before anybody else sees a module, but does not load it: most pages never need it.
function whenLoaded(id, patch) {
  if (BuiltinModule.map.get(id).loaded) patch(require(id));
  else interceptLoad(id, (load) => patch(load()));
}

// Answers a `require` that has its own copies of the modules that `isCopied`, built on the given file binding.
function createPrivateRequire(isCopied, fsBinding) {
  const copies = new Map();
  const getBinding = (name) => (name === 'fs' ? fsBinding : internalBinding(name));
  return function privateRequire(id) {
    if (!isCopied(id)) return require(id);
    if (!copies.has(id)) {
      const copy = { exports: {} };
      copies.set(id, copy);
      const evaluate = internalBinding('builtins').compileFunction(id);
      evaluate(copy.exports, privateRequire, copy, process, getBinding, primordials);
    }
    return copies.get(id).exports;
  };
}

module.exports = { createPrivateRequire, interceptLoad, replace, whenLoaded };

// Gives a document the globals of Node.js. Many pages never touch them, so Node.js starts when the first one is read.
(function (startNode) {
  'use strict';

  const { defineProperty, deleteProperty, getOwnPropertyDescriptor } = Reflect;
  const { Error } = globalThis;
  const NAMES = ['require', 'module', 'process', 'Buffer', 'setImmediate', 'clearImmediate', '__filename', '__dirname'];

  const values = { __proto__: null, global: globalThis };
  const getters = new Map();

  for (const name of [...NAMES, 'global']) {
    getters.set(name, () => {
      if (!(name in values)) startNode();
      if (!(name in values)) throw new Error('Node.js could not be started in this page');
      return values[name];
    });
    defineProperty(globalThis, name, {
      get: getters.get(name),
      set(value) {
        defineProperty(globalThis, name, { __proto__: null, value, writable: true, enumerable: true, configurable: true });
      },
      configurable: true,
    });
  }

  return {
    // The page's scripts may have changed its location by the time Node.js starts.
    url: location.href,
    provide(name, value) {
      values[name] = value;
    },
    // What a preload script has assigned itself stays.
    withdraw() {
      for (const [name, get] of getters) {
        if (getOwnPropertyDescriptor(globalThis, name)?.get === get) deleteProperty(globalThis, name);
      }
    },
  };
});

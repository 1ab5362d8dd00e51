// Gives a document the globals of Node.js. Many pages never touch them, so Node.js starts when the first one is read,
// or with integration when the document first has a <webview> element, which the script library makes work, or a
// module script, whose imports it resolves.
(function (startNode, hasIntegration) {
  'use strict';

  const { apply, defineProperty, deleteProperty, getOwnPropertyDescriptor } = Reflect;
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

  if (hasIntegration) {
    const elements = document.getElementsByTagName('webview');
    // A module script's imports follow Node.js only once it has started, and they are resolved after this has run.
    const isModuleScript = (node) => node.localName === 'script' && `${node.type}`.trim().toLowerCase() === 'module';
    const hasModuleScript = (records) => {
      for (let i = 0; i < records.length; i++) {
        const nodes = records[i].addedNodes;
        for (let j = 0; j < nodes.length; j++) if (isModuleScript(nodes[j])) return true;
      }
      return false;
    };
    const observer = new MutationObserver((records) => {
      if (elements.length === 0 && !hasModuleScript(records)) return;
      observer.disconnect();
      startNode();
    });
    observer.observe(document, { childList: true, subtree: true });
    // An element made by script must have its methods at once. Once Node.js has started, the library's own
    // createElement takes over from this one, and calls it.
    const { createElement } = Document.prototype;
    let started = false;
    const wrapper = function (...args) {
      if (!started && `${args[0]}`.toLowerCase() === 'webview') {
        started = true;
        observer.disconnect();
        startNode();
        const current = Document.prototype.createElement;
        if (current !== wrapper) return apply(current, this, args);
      }
      return apply(createElement, this, args);
    };
    Document.prototype.createElement = wrapper;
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

// Teaches the page's built-ins what code written for Node.js expects of them. Runs in the page.
'use strict';

module.exports = function adaptWebApis({ intrinsics, isGuarded, isProxy, window }, node) {
  const { Error, Promise, Reflect: { apply, defineProperty }, symbolFor } = intrinsics;

  function replace(object, name, makeMethod) {
    const original = object?.[name];
    if (typeof original !== 'function') return;
    object[name] = makeMethod(original);
    defineProperty(object[name], 'name', { value: name });
    defineProperty(object[name], 'length', { value: original.length });
  }

  // The console would show an empty proxy. The tail call leaves the message with its caller's file and line.
  for (const name of ['debug', 'dir', 'error', 'info', 'log', 'warn']) {
    replace(window.console, name, (original) => (...args) => {
      for (let i = 0; i < args.length; i++) {
        if (isProxy(args[i])) args[i] = node.describe(args[i]);
      }
      return apply(original, undefined, args);
    });
  }

  // Packages such as depd and bindings ask V8 for call sites.
  replace(Error, 'captureStackTrace', (original) => function captureStackTrace(holder, above) {
    original(holder, above ?? captureStackTrace);
    const { prepareStackTrace } = Error;
    if (typeof prepareStackTrace === 'function') holder.stack = prepareStackTrace(holder, node.toCallSites(holder.stack));
  });

  const { setTimeout } = window;
  setTimeout[symbolFor('nodejs.util.promisify.custom')] =
    (delay, value) => new Promise((resolve) => setTimeout(resolve, delay, value));

  // A copy is made with built-ins that an untrusted page may have replaced.
  if (isGuarded) return;

  // A proxy cannot be cloned, and a buffer that Node.js shares cannot be transferred; both can be copied. Looking for
  // them would slow down every call, so that waits for the refusal.
  const withoutBuffers = (transfer) => [...transfer].filter((item) => !(item instanceof ArrayBuffer));
  function mend(args, error) {
    if (error?.name === 'DataCloneError') return args.with(0, node.copyIntoPage(args[0]));
    if (!/^Cannot transfer an ArrayBuffer/.test(error?.message)) throw error;
    return args.with(1, { transfer: withoutBuffers(args[1].transfer ?? args[1]) });
  }

  const CLONING_METHODS = [
    [window, 'structuredClone'],
    ...['BroadcastChannel', 'MessagePort', 'Worker'].map((type) => [window[type]?.prototype, 'postMessage']),
    ...['add', 'put'].map((name) => [window.IDBObjectStore?.prototype, name]),
    ...['pushState', 'replaceState'].map((name) => [window.History.prototype, name]),
  ];
  for (const [object, name] of CLONING_METHODS) {
    replace(object, name, (original) => function (...args) {
      try {
        return apply(original, this, args);
      } catch (error) {
        return apply(original, this, mend(args, error));
      }
    });
  }
};

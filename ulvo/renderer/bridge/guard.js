// Keeps an untrusted page from working its way from an object that it was given to the rest of Node.js.
//
// The page cannot reach V8's built-ins at all (counterparts.js), but Node.js's own classes are shared too: a page that
// replaced `emit` on the prototype of some emitter would be called with `process` as its receiver. So once the preload
// script has run, functions and prototypes can be neither changed nor made the subject of a call.
(function (end) {
  'use strict';

  const { isRemote, operations } = end;

  // Not all of them have a constructor: those of iterators are known only for having been asked for.
  const reportedPrototypes = new WeakSet();
  const isPrototype = (value) => typeof value === 'object' && value !== null && !isRemote(value) &&
    (reportedPrototypes.has(value) || Object.hasOwn(value, 'constructor'));
  const isShared = (value) => isPrototype(value) || (typeof value === 'function' && !isRemote(value));

  function wrap(name, wrapper) {
    const perform = operations[name];
    operations[name] = (...operands) => wrapper(() => perform(...operands), ...operands);
  }

  wrap('getPrototypeOf', (perform) => {
    const reply = perform();
    if (typeof reply[0] === 'object' && reply[0] !== null) reportedPrototypes.add(reply[0]);
    return reply;
  });

  end.seal = function seal() {
    for (const name of ['defineProperty', 'deleteProperty', 'preventExtensions', 'setPrototypeOf']) {
      wrap(name, (perform, target) => (isShared(target) ? [false] : perform()));
    }
    wrap('set', (perform, target, key, value, rest) => (isShared(rest[0]) ? [false] : perform()));
    for (const name of ['apply', 'construct']) {
      wrap(name, (perform, target, receiver, _, args) => {
        if (isPrototype(receiver) || Array.prototype.some.call(args, isPrototype)) {
          throw new TypeError('A page without Node.js integration cannot pass a prototype of Node.js');
        }
        return perform();
      });
    }
  };
});

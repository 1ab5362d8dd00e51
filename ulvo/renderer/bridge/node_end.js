// What is particular to Node.js's end, and the bridge as the script library sees it.
(function (end) {
  'use strict';

  const { isMap, isSet, isWeakMap, isWeakSet, isNativeError } = end.library.require('util/types');
  const { isProxy, isRemote, operations } = end;

  // To native code a proxy is never an array, so addons and built-in modules are given copies of the page's.
  const isPageArray = (value) => isProxy(value) && Array.isArray(value);
  const isNative = (target) => end.isNativeSource(end.intrinsics.sourceOf(target)) && !/^bound /.test(target.name);
  const isCollection = (value) => isMap(value) || isSet(value) || isWeakMap(value) || isWeakSet(value);
  const copyArrays = (value) => (isPageArray(value) ? Array.from(value, copyArrays) : value);

  for (const name of ['apply', 'construct']) {
    const perform = operations[name];
    operations[name] = (target, receiver, _, args) => {
      const needsCopies = Array.prototype.some.call(args, isPageArray) && isNative(target) && !isCollection(receiver);
      return perform(target, receiver, _, needsCopies ? Array.from(args, copyArrays) : args);
    };
  }

  // JavaScriptCore writes a frame as "name@url:line:column".
  const parseFrames = (stack) => stack.split('\n').filter((frame) => frame && !frame.includes('<bridge>/')).map((frame) => {
    const [, name, url, line, column] = /^(?:(.*?)@)?(.*?)(?::(\d+):(\d+))?$/.exec(frame);
    const place = line ? `${url}:${line}:${column}` : url || '<anonymous>';
    return { name, url, line, column, text: name ? `${name} (${place})` : place };
  });

  const continued = new WeakSet();
  end.root = {
    continueStack(error, pageStack) {
      if (!isNativeError(error) || typeof error.stack !== 'string' || continued.has(error)) return;
      continued.add(error);
      const lines = error.stack.split('\n').filter((line) => !line.includes('<bridge>/'));
      Reflect.set(error, 'stack', [...lines, ...parseFrames(pageStack).map(({ text }) => `    at ${text}`)].join('\n'));
    },
  };

  // `util.inspect` looks past a proxy at its target, so the target has to say what the proxy stands for.
  const INSPECT = Symbol.for('nodejs.util.inspect.custom');
  end.prepareShadow = (shadow, proxy) => Object.defineProperty(shadow, INSPECT, {
    value: (...args) => end.library.inspectProxy(proxy, ...args),
    configurable: true,
  });

  // Called once the page's end is up.
  end.open = function open() {
    const page = end.getRemoteRoot();
    // All in one crossing, rather than one for each of the hundred or so.
    const members = [];
    for (const key of Reflect.ownKeys(Buffer.prototype)) {
      const { value, get } = Object.getOwnPropertyDescriptor(Buffer.prototype, key);
      members.push(key, value, get);
    }
    page.addToBuffers(...members);
    const { intrinsics, isGuarded, seal, exports } = end;
    return { page, intrinsics, isGuarded, isProxy, isRemote, parseFrames, seal, countExports: exports.count };
  };
});

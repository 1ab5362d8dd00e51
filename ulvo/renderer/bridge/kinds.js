// What stands in for an object of the other engine. Most get a proxy. Those that built-ins and web APIs recognise by
// their internal slots get a real local object, which still turns back into the original on its way home.
//
// For each kind, `describe` gives what is sent along with the id, and from that `make` builds the stand-in, or `update`
// refreshes it.
(function (end) {
  'use strict';

  const { Date, Map, Promise, Reflect: { construct, defineProperty, getPrototypeOf }, RegExp, Symbol, bind,
    brandedTypes, byteLengthOf, descriptionOf, getTime, isArray, isResizable, isView, patternOf, typedArrayNameOf,
    views } = end.intrinsics;
  const { isShareable, unwrapParcel } = end.natives;

  const viewNumbers = new Map(views.map((view, number) => [view.name, number]));
  const viewNumberOf = (view) => viewNumbers.get(typedArrayNameOf(view) ?? 'DataView');

  function PageBuffer() {}
  PageBuffer.prototype = end.bufferPrototype;

  const kinds = {
    object: { make: (id) => end.makeProxy(id, {}) },
    array: { make: (id) => end.makeProxy(id, []) },
    // A bound function can be called and constructed, and has no fixed property that the proxy would have to report.
    function: { make: (id) => end.makeProxy(id, bind(function () {})) },
    class: { make: (id) => end.makeClass(id) },
    symbol: { describe: (symbol) => [descriptionOf(symbol)], make: (id, state) => Symbol(state[0]) },
    // Its time travels with it at each crossing; see values.js.
    date: { make: () => new Date(0) },
    regExp: { describe: (regExp) => [patternOf(regExp), regExp.flags], make: (id, state) => construct(RegExp, state) },
    memory: { make: (id) => unwrapParcel(end.request('share', id)[0]) },
    // Only from the page. Where Node.js takes a URL, it insists on its own class.
    url: {
      describe: (url) => [end.dom.hrefOf(url)],
      make: (id, state) => new URL(state[0]),
      update(url, state) {
        url.href = state[0];
      },
    },

    view: {
      describe(view) {
        const number = viewNumberOf(view);
        const { bufferOf, offsetOf, lengthOf } = views[number];
        const isBuffer = getPrototypeOf(view) === end.bufferPrototype;
        return [number, isBuffer, bufferOf(view), offsetOf(view), lengthOf(view)];
      },
      make(id, state) {
        const { Type } = views[state[0]];
        return construct(Type, [state[2], state[3], state[4]], state[1] ? PageBuffer : Type);
      },
    },

    // Node.js hangs things on promises, such as the child process of a promisified `exec`.
    promise: {
      make(id) {
        let settle;
        const promise = new Promise((resolve, reject) => {
          settle = (isFulfilled, outcome) => (isFulfilled ? resolve : reject)(outcome);
        });
        const properties = end.request('follow', id, settle);
        for (let i = 0; i < properties.length; i += 2) {
          defineProperty(promise, properties[i],
            { __proto__: null, value: properties[i + 1], writable: true, enumerable: true, configurable: true });
        }
        return promise;
      },
    },
  };
  const byNumber = Object.values(kinds);
  byNumber.forEach((kind, number) => Object.setPrototypeOf(Object.assign(kind, { number }), null));

  const canShare = (buffer) => !isResizable(buffer) && isShareable(buffer);

  // Each test throws for an object that merely has the prototype. A promise of the page stays a proxy, which works as
  // a thenable: following it would make Node.js responsible for its rejection.
  const prototypeOf = (name) => brandedTypes.find((type) => type.name === name).prototype;
  const testsByPrototype = new Map([
    [prototypeOf('Date'), (value) => (getTime(value), kinds.date)],
    [prototypeOf('RegExp'), (value) => (patternOf(value), kinds.regExp)],
    [prototypeOf('ArrayBuffer'), (value) => (byteLengthOf(value), canShare(value) ? kinds.memory : kinds.object)],
  ]);
  if (end.isPage) testsByPrototype.set(end.dom.urlPrototype, (value) => (end.dom.hrefOf(value), kinds.url));

  function classify(value) {
    if (typeof value === 'function') return !end.isPage && end.isClass(value) ? kinds.class : kinds.function;
    if (typeof value === 'symbol') return kinds.symbol;
    if (isView(value)) return viewNumberOf(value) === undefined ? kinds.object : kinds.view;
    try {
      if (isArray(value)) return kinds.array;
      return end.classifyNatively?.(value) ?? testsByPrototype.get(getPrototypeOf(value))?.(value) ?? kinds.object;
    } catch {
      return kinds.object;
    }
  }

  end.kinds = { ...kinds, byNumber, classify, canShare, viewNumberOf };
});

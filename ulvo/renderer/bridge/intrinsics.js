// The language's built-ins, captured before any other script has run.
//
// A page can replace every global and every method of a prototype, and the replacement would be handed the objects of
// Node.js that the bridge is working on. So the bridge's scripts use these captures alone. Once they are set up they
// also do without whatever consults a prototype behind the scenes: for-of, spreading, destructuring of arrays, reading
// a property that may be absent from an ordinary object, and appending to an ordinary array.
(function (end) {
  'use strict';

  const { defineProperties, getOwnPropertyDescriptor, getOwnPropertyDescriptors, getPrototypeOf, setPrototypeOf } =
    Object;
  const uncurry = Function.prototype.bind.bind(Function.prototype.call);
  const getter = (prototype, key) => uncurry(getOwnPropertyDescriptor(prototype, key)?.get ?? (() => undefined));

  // A subclass that has all of its methods itself.
  function detach(Type) {
    class Detached extends Type {
      constructor(argument) {
        super(argument);
      }
    }
    setPrototypeOf(defineProperties(Detached.prototype, getOwnPropertyDescriptors(Type.prototype)), null);
    return Detached;
  }

  const viewGetters = (prototype, length) => ({
    bufferOf: getter(prototype, 'buffer'),
    offsetOf: getter(prototype, 'byteOffset'),
    lengthOf: getter(prototype, length),
    byteLengthOf: getter(prototype, 'byteLength'),
  });
  const typedArray = getPrototypeOf(Uint8Array.prototype);
  const usedViews = { Uint8Array, Uint16Array, Int32Array, Float64Array };
  const branded = [ArrayBuffer, Date, Map, Promise, RegExp, Set, WeakMap, WeakSet];
  // The views that the bridge's own scripts use are taken now, the others as Node.js starts, when those scripts first
  // read them: the page's engine makes each class only when a script first reaches it, at about 100 KB for each
  // document, and most documents never start Node.js. A page with a preload script starts it before its own scripts
  // run.
  let viewTypes;
  const takeViewTypes = () =>
    (viewTypes ??= [usedViews.Uint8Array, Int8Array, Uint8ClampedArray, usedViews.Uint16Array, Int16Array, Uint32Array,
      usedViews.Int32Array, Float32Array, usedViews.Float64Array, BigInt64Array, BigUint64Array, DataView]);
  let viewList;
  let brandedList;

  end.intrinsics = {
    __proto__: null,
    Reflect: Object.create(null, getOwnPropertyDescriptors(Reflect)),
    BigInt, Date, Error, Float64Array, Int32Array, Promise, Proxy, RangeError, RegExp, Symbol, Uint8Array, Uint16Array,
    FinalizationRegistry: detach(FinalizationRegistry),
    Map: detach(Map),
    Set: detach(Set),
    WeakMap: detach(WeakMap),
    WeakRef: detach(WeakRef),
    WeakSet: detach(WeakSet),

    uncurry,
    newList: () => setPrototypeOf([], null),
    getOwnPropertyDescriptors,
    create: Object.create,
    hasOwn: Object.hasOwn,
    keys: Object.keys,
    isArray: Array.isArray,
    parseJson: JSON.parse,
    toJson: JSON.stringify,
    bind: uncurry(Function.prototype.bind),
    sourceOf: uncurry(Function.prototype.toString),
    then: uncurry(Promise.prototype.then),
    fromCharCode: String.fromCharCode,
    charCodeAt: uncurry(String.prototype.charCodeAt),
    slice: uncurry(String.prototype.slice),
    symbolFor: Symbol.for,
    symbolKeyFor: Symbol.keyFor,
    descriptionOf: getter(Symbol.prototype, 'description'),
    getTime: uncurry(Date.prototype.getTime),
    setTime: uncurry(Date.prototype.setTime),
    patternOf: getter(RegExp.prototype, 'source'),
    byteLengthOf: getter(ArrayBuffer.prototype, 'byteLength'),
    isResizable: getter(ArrayBuffer.prototype, 'resizable'),
    isView: ArrayBuffer.isView,
    typedArrayNameOf: getter(typedArray, Symbol.toStringTag),
    setElements: uncurry(typedArray.set),
    get views() {
      return (viewList ??= takeViewTypes().map((Type) => ({
        Type,
        name: Type.name,
        ...(Type === DataView ? viewGetters(Type.prototype, 'byteLength') : viewGetters(typedArray, 'length')),
      })));
    },

    // What follows has a counterpart in the other engine, in the same order. See counterparts.js.
    errorTypes: [Error, AggregateError, EvalError, RangeError, ReferenceError, SyntaxError, TypeError, URIError],
    // The methods of these work on any object, and so on a proxy.
    genericTypes: [Object, Array],
    // Those of these need the real thing.
    get brandedTypes() {
      return (brandedList ??= [...branded, ...takeViewTypes()]);
    },
    functionTypes: [function () {}, async function () {}, function* () {}, async function* () {}]
      .map((example) => example.constructor),
    wellKnownSymbols: ['asyncIterator', 'hasInstance', 'isConcatSpreadable', 'iterator', 'match', 'matchAll', 'replace',
      'search', 'species', 'split', 'toPrimitive', 'toStringTag', 'unscopables'].map((name) => Symbol[name]),
    globalThis,
    eval: globalThis.eval,
  };
});

// The built-ins that cross as the other engine's own: Node.js's `Error.prototype` arrives as the page's. That is what
// makes `instanceof` hold on both sides, and what keeps the page from ever holding V8's `Function`.
(function (end) {
  'use strict';

  const { Map, Set, create, getOwnPropertyDescriptors, errorTypes, genericTypes, brandedTypes, functionTypes,
    wellKnownSymbols, globalThis, eval: evaluate } = end.intrinsics;

  const prototypesOf = (types) => types.map((type) => type.prototype);
  const genericPrototypes = prototypesOf([...genericTypes, ...functionTypes, ...errorTypes]);
  const prototypes = [...genericPrototypes, ...prototypesOf(brandedTypes), end.bufferPrototype];
  const harmless = [...wellKnownSymbols, ...errorTypes];
  const ordinary = [...prototypes, ...genericTypes, ...brandedTypes];
  const powerful = [...functionTypes, evaluate, globalThis];
  const all = [...ordinary, ...harmless, ...powerful];

  function numbered(values) {
    const numbers = new Map();
    for (const value of values) numbers.set(value, all.indexOf(value));
    return numbers;
  }

  // Were the page's `Function` to arrive as V8's, any callback parameter would compile code there. An untrusted page
  // is not to pass V8's prototypes around either.
  const trustedPageSends = [...ordinary, ...harmless];
  const numbers = numbered(!end.isPage ? all : end.isGuarded ? harmless : trustedPageSends);
  const prototypeNumbers = numbered(prototypes);

  const pristineCopy = (object) =>
    object && Object.freeze(create(pristineCopy(Object.getPrototypeOf(object)), getOwnPropertyDescriptors(object)));
  const generic = new Set(genericPrototypes);
  const inherited = prototypes.map((prototype) =>
    (end.isPage && end.isGuarded && generic.has(prototype) ? pristineCopy(prototype) : prototype));
  const errorPrototypes = new Set(prototypesOf(errorTypes));

  end.counterparts = {
    // Undefined for a value that has to cross as itself.
    numberOf: (value) => numbers.get(value),
    valueOf: (number) => all[number],

    // As the prototype of another object, a built-in prototype always crosses by number.
    packPrototype: (prototype) => prototypeNumbers.get(prototype) ?? prototype,
    unpackPrototype: (packed) => (typeof packed === 'number' ? all[packed] : packed),

    isGeneric: (prototype) => generic.has(prototype),
    isErrorPrototype: (packed) => typeof packed === 'number' && errorPrototypes.has(all[packed]),
    // Where this engine looks up what a remote object inherits from a packed prototype.
    inheritedFrom: (packed) => (typeof packed === 'number' ? inherited[packed] : packed),
  };
});

// What stands in for a class of Node.js in the page: a real function, whose static members lead to the original's.
//
// It cannot be a proxy, because JavaScriptCore loses track of `super` in the constructor of every class that has a
// proxy among its ancestors.
(function (end) {
  'use strict';

  const { Reflect, hasOwn } = end.intrinsics;
  const { counterparts, isGuarded, operations } = end;

  // These two run in Node.js, the rest in the page.
  end.isClass = function isClass(value) {
    const { value: prototype, writable } = Reflect.getOwnPropertyDescriptor(value, 'prototype') ?? {};
    if (typeof prototype !== 'object' || prototype === null || !hasOwn(prototype, 'constructor')) return false;
    return !writable || Reflect.ownKeys(prototype).length > 1 || Reflect.getPrototypeOf(prototype) !== Object.prototype;
  };

  // The parent, then each key and whether it is enumerable.
  operations.describeClass = (target) => [
    counterparts.packPrototype(Reflect.getPrototypeOf(target)),
    ...Reflect.ownKeys(target).flatMap((key) => [key, Reflect.getOwnPropertyDescriptor(target, key).enumerable]),
  ];

  end.makeClass = function makeClass(id) {
    const handler = end.makeHandler(id);
    function Class(...args) {
      return new.target ? handler.construct(Class, args, new.target) : handler.apply(Class, this, args);
    }

    const description = end.request('describeClass', id);
    Reflect.setPrototypeOf(Class, counterparts.inheritedFrom(description[0]));
    for (let i = 1; i < description.length; i += 2) {
      const key = description[i];
      if (key === 'prototype' || key === 'name' || key === 'length') {
        const writable = key === 'prototype' && !isGuarded;
        Reflect.defineProperty(Class, key, { __proto__: null, value: handler.get(Class, key), writable });
        continue;
      }
      Reflect.defineProperty(Class, key, {
        __proto__: null,
        get() {
          return handler.get(Class, key, this);
        },
        set(value) {
          handler.set(Class, key, value, this);
        },
        enumerable: description[i + 1],
        // The preload script uses the same stand-in as an untrusted page.
        configurable: !isGuarded,
      });
    }
    if (isGuarded) Reflect.preventExtensions(Class);
    return Class;
  };
});

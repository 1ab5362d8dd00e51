// What V8 can do for its own objects but not for the proxy of a page's: a proxy is collected as soon as V8 has no use
// for it. Runs in the page.
'use strict';

module.exports = function makeWeakReferences({ intrinsics: { FinalizationRegistry, Map, WeakMap, WeakRef } }) {
  const hiddenValues = new WeakMap();
  const hashes = new WeakMap();
  let lastHash = 0;
  const destructors = new FinalizationRegistry((destructor) => destructor());

  return {
    getHiddenValue: (object, key) => hiddenValues.get(object)?.get(key),
    setHiddenValue(object, key, value) {
      if (!hiddenValues.has(object)) hiddenValues.set(object, new Map());
      hiddenValues.get(object).set(key, value);
    },
    deleteHiddenValue(object, key) {
      hiddenValues.get(object)?.delete(key);
    },
    getObjectHash(object) {
      if (!hashes.has(object)) hashes.set(object, ++lastHash);
      return hashes.get(object);
    },
    setDestructor(object, destructor) {
      destructors.register(object, destructor);
    },

    // Answers a function that gives the object until it is collected.
    holdWeakly(object) {
      const reference = new WeakRef(object);
      return () => reference.deref();
    },
  };
};

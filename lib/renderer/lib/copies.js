// Real local copies of the other engine's objects, for what will not take a proxy. Runs in either engine.
'use strict';

module.exports = function makeCopies({ isProxy }) {
  function makeBlank(value) {
    if (Array.isArray(value)) return [];
    if (value instanceof Map) return new Map();
    if (value instanceof Set) return new Set();
    if (!(value instanceof Error)) return {};
    const error = new Error();
    for (const key of Reflect.ownKeys(error)) delete error[key];
    return error;
  }

  // Gives `copy` the entries, properties and prototype of `value`, each value passed through `convert`.
  function fill(copy, value, convert) {
    if (copy instanceof Map) for (const [key, item] of value) copy.set(convert(key), convert(item));
    if (copy instanceof Set) for (const item of value) copy.add(convert(item));
    for (const key of Reflect.ownKeys(value)) {
      const descriptor = Reflect.getOwnPropertyDescriptor(value, key);
      if (!descriptor) continue;
      if ('value' in descriptor) descriptor.value = convert(descriptor.value);
      descriptor.get &&= () => convert(value[key]);
      Reflect.defineProperty(copy, key, descriptor);
    }
    return Object.setPrototypeOf(copy, Object.getPrototypeOf(value));
  }

  // A local object of any other class may be something that cannot be copied, such as a port.
  const CONTAINERS = new Set([null, Object.prototype, Array.prototype, Map.prototype, Set.prototype]);
  const needsCopy = (value) => typeof value === 'object' && value !== null &&
    (isProxy(value) || CONTAINERS.has(Object.getPrototypeOf(value)));

  return {
    copyShallow: (value, blank = makeBlank(value)) => fill(blank, value, (item) => item),

    // An object that occurs twice is copied once.
    copyDeep(root) {
      const copies = new Map();
      return (function copy(value) {
        if (!needsCopy(value)) return value;
        if (!copies.has(value)) fill(copies.set(value, makeBlank(value)).get(value), value, copy);
        return copies.get(value);
      })(root);
    },
  };
};

// What an engine does to one of its objects on behalf of the other. An operation takes the object, two operands and a
// list of further ones, and answers a list.
(function (end) {
  'use strict';

  const { Reflect, hasOwn, keys, newList, sourceOf, then } = end.intrinsics;
  const { counterparts: { isGeneric, packPrototype, unpackPrototype }, imports, isGuarded } = end;

  const NOTHING = [];
  const NO_PROPERTIES = { __proto__: null };
  const FIELDS = ['value', 'writable', 'get', 'set', 'enumerable', 'configurable'];

  // A descriptor crosses as a flat list of field numbers and values, so that reading it takes no further crossing.
  function packDescriptor(descriptor) {
    const list = newList();
    for (let i = 0; i < FIELDS.length; i++) {
      if (!hasOwn(descriptor, FIELDS[i])) continue;
      list[list.length] = i;
      list[list.length] = descriptor[FIELDS[i]];
    }
    return list;
  }

  function unpackDescriptor(list) {
    const descriptor = { __proto__: null };
    for (let i = 0; i < list.length; i += 2) descriptor[FIELDS[list[i]]] = list[i + 1];
    return descriptor;
  }

  // The prototype at which the search for `key` passes to the asking engine: one of its own objects, or a generic
  // built-in. So `names.map` is the asker's own `map`, and nothing that a page does to its built-in prototypes shows
  // in Node.js. Null if the search ends here.
  function findHandover(target, key) {
    for (let object = target; object !== null; object = Reflect.getPrototypeOf(object)) {
      if (isGeneric(object) || imports.idOf(object) !== undefined) return object;
      if (hasOwn(object, key)) break;
    }
    return null;
  }

  // A script's own proxy may answer for properties that no object on its chain has.
  const mayBeVirtual = (handover, key) => !(isGuarded && end.isPage) && isGeneric(handover) && !(key in handover);

  end.descriptors = { pack: packDescriptor, unpack: unpackDescriptor };

  end.operations = {
    __proto__: null,

    // These two add the prototype at which the asker is to go on, if they have no answer.
    get(target, key, receiver) {
      const handover = findHandover(target, key);
      if (handover === null) return [Reflect.get(target, key, receiver)];
      const value = mayBeVirtual(handover, key) ? Reflect.get(target, key, receiver) : undefined;
      return value === undefined ? [value, packPrototype(handover)] : [value];
    },
    has(target, key) {
      const handover = findHandover(target, key);
      if (handover === null) return [key in target];
      return mayBeVirtual(handover, key) && key in target ? [true] : [false, packPrototype(handover)];
    },

    set(target, key, value, rest) {
      const skipsBuiltIns = isGuarded && end.isPage && isGeneric(findHandover(target, key));
      return [Reflect.set(skipsBuiltIns ? NO_PROPERTIES : target, key, value, rest[0])];
    },
    apply: (target, receiver, _, args) => [Reflect.apply(target, receiver, args)],
    construct: (target, newTarget, _, args) => [Reflect.construct(target, args, newTarget)],
    deleteProperty: (target, key) => [Reflect.deleteProperty(target, key)],
    defineProperty: (target, key, _, fields) => [Reflect.defineProperty(target, key, unpackDescriptor(fields))],
    getOwnPropertyDescriptor: (target, key) => packDescriptor(Reflect.getOwnPropertyDescriptor(target, key) ?? {}),
    ownKeys: (target) => Reflect.ownKeys(target),
    getPrototypeOf: (target) => [packPrototype(Reflect.getPrototypeOf(target))],
    setPrototypeOf: (target, prototype) => [Reflect.setPrototypeOf(target, unpackPrototype(prototype))],
    isExtensible: (target) => [Reflect.isExtensible(target)],
    preventExtensions: (target) => [Reflect.preventExtensions(target)],

    // Whether a constructor is a script's `function`, which can be called on an object that exists already.
    isPlainFunction(target) {
      const source = sourceOf(target);
      return [source[0] === 'f' && !end.isNativeSource(source)];
    },
    share: (buffer) => [end.natives.wrapParcel(buffer)],
    follow(promise, settle) {
      then(promise, (value) => settle(true, value), (reason) => settle(false, reason));
      const properties = newList();
      for (let names = keys(promise), i = 0; i < names.length; i++) {
        properties[properties.length] = names[i];
        properties[properties.length] = promise[names[i]];
      }
      return properties;
    },
    release(target, id, count) {
      end.exports.release(id, count);
      return NOTHING;
    },
    getRoot: () => [end.root],
  };

  const test = end.intrinsics.uncurry(RegExp.prototype.test);
  end.isNativeSource = (source) => test(/\{\s*\[native code\]\s*\}$/, source);
});

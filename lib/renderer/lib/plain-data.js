// Carries the data of a message from one engine to the other in one piece. Runs in either engine.
//
// `pack` follows the rules of native_fenk/v8_value_converter.h, which cannot apply them through proxies itself.
'use strict';

module.exports = function makePlainData({ intrinsics }) {
  const { Reflect, Set, hasOwn, isArray, isView, keys, newList, parseJson, slice, toJson } = intrinsics;

  const MAX_DEPTH = 100;
  // What JSON cannot hold travels beside the text, where a string of this character and a number marks its place.
  const MARK = '\0';
  const isMarked = (value) => typeof value === 'string' && value !== '' && value[0] === MARK;

  // `setAside` takes such a value and answers its number.
  function pack(root, setAside) {
    const seen = new Set();

    function read(object, key) {
      try {
        return object[key];
      } catch {
        return null;
      }
    }

    function copyArray(array, depth) {
      const list = newList();
      for (let i = 0; i < array.length; i++) {
        if (hasOwn(array, i)) list[list.length] = copy(read(array, i), depth + 1) ?? null;
      }
      return list;
    }

    function copyObject(object, depth) {
      const dictionary = { __proto__: null };
      for (let names = keys(object), i = 0; i < names.length; i++) {
        const descriptor = Reflect.getOwnPropertyDescriptor(object, names[i]);
        if (descriptor && hasOwn(descriptor, 'value')) dictionary[names[i]] = copy(descriptor.value, depth + 1);
      }
      return dictionary;
    }

    // Undefined for what a message cannot hold.
    function copy(value, depth) {
      if (depth > MAX_DEPTH) return undefined;
      switch (typeof value) {
        case 'boolean': return value;
        case 'number': return value - value === 0 && 1 / value !== -Infinity ? value : MARK + setAside(value);
        case 'string': return isMarked(value) ? MARK + setAside(value) : value;
        case 'object': break;
        default: return undefined;
      }
      if (isView(value)) return MARK + setAside(value);
      if (value === null || seen.has(value)) return null;
      seen.add(value);
      return isArray(value) ? copyArray(value, depth) : copyObject(value, depth);
    }

    return toJson(copy(root, 1));
  }

  function unpack(text, ...aside) {
    if (aside.length === 0) return parseJson(text);
    return parseJson(text, (key, value) => (isMarked(value) ? aside[+slice(value, 1)] : value));
  }

  return { pack, unpack, listOf: (...items) => items };
};

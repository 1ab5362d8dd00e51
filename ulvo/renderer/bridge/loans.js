// The bytes of a WebAssembly memory or a resizable buffer may move, so they cannot be shared. A view of them crosses
// as a copy, which is written back when the request that carried it returns. That is enough for `fs.readSync`,
// `crypto.randomFillSync` and their like to fill it.
(function (end) {
  'use strict';

  const { Uint8Array, WeakMap, isView, newList, setElements, views } = end.intrinsics;
  const { canShare, viewNumberOf } = end.kinds;
  const { bufferOf: bufferOfBytes, lengthOf: lengthOfBytes } = views[0];

  const shareable = new WeakMap();
  const loans = newList();

  function isShared(buffer) {
    if (!shareable.has(buffer)) shareable.set(buffer, canShare(buffer));
    return shareable.get(buffer);
  }

  end.loans = {
    // `value` itself, or the copy to send in its place.
    lend(value) {
      const number = isView(value) ? viewNumberOf(value) : undefined;
      if (number === undefined) return value;
      const { Type, bufferOf, offsetOf, byteLengthOf } = views[number];
      if (isShared(bufferOf(value))) return value;
      const original = new Uint8Array(bufferOf(value), offsetOf(value), byteLengthOf(value));
      const copy = new Uint8Array(original);
      loans[loans.length] = { original, copy };
      return new Type(bufferOfBytes(copy));
    },

    count: () => loans.length,

    // Ends the loans made since there were `count`.
    recall(count) {
      if (loans.length === count) return;
      for (let i = count; i < loans.length; i++) {
        const { original, copy } = loans[i];
        // A memory that has grown meanwhile has left the original without bytes.
        if (lengthOfBytes(original) > 0) setElements(original, copy);
      }
      loans.length = count;
    },
  };
});

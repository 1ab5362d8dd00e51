// Which objects each engine holds for the other.
//
// An export is a local object that has been sent. An import is its stand-in on the receiving side, held weakly. When
// the stand-in is collected, its end says how often it has received the id; the export goes once every sending is
// accounted for, so one that is on its way again stays.
(function (end) {
  'use strict';

  const { FinalizationRegistry, Map, WeakMap, WeakRef } = end.intrinsics;

  const exportsByValue = new Map();
  const exportsById = new Map();
  let lastId = 0;

  end.exports = {
    // `classify` is asked once for each export, and its answer is kept as `kind`.
    add(value, classify) {
      let entry = exportsByValue.get(value);
      if (entry === undefined) {
        const kind = classify(value);
        entry = { id: ++lastId, value, kind, count: 0 };
        exportsByValue.set(value, entry);
        exportsById.set(entry.id, entry);
      }
      entry.count++;
      return entry;
    },
    get: (id) => exportsById.get(id).value,
    release(id, count) {
      const entry = exportsById.get(id);
      if ((entry.count -= count) > 0) return;
      exportsById.delete(id);
      exportsByValue.delete(entry.value);
    },
    count: () => exportsById.size,
  };

  const importsById = new Map();
  const objectIds = new WeakMap();
  // Symbols cannot be held weakly.
  const symbolIds = new Map();

  const finalizer = new FinalizationRegistry((entry) => {
    if (importsById.get(entry.id) === entry) importsById.delete(entry.id);
    end.release(entry.id, entry.count);
  });

  end.imports = {
    // The stand-in for `id`, if there still is one.
    receive(id) {
      const entry = importsById.get(id);
      const standIn = entry?.reference.deref();
      if (standIn !== undefined) entry.count++;
      return standIn;
    },
    add(id, standIn) {
      const isSymbol = typeof standIn === 'symbol';
      const entry = { id, reference: isSymbol ? { deref: () => standIn } : new WeakRef(standIn), count: 1 };
      importsById.set(id, entry);
      (isSymbol ? symbolIds : objectIds).set(standIn, id);
      if (!isSymbol) finalizer.register(standIn, entry);
      return standIn;
    },
    idOf: (value) => (typeof value === 'symbol' ? symbolIds : objectIds).get(value),
  };
});

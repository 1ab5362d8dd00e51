// Writes values to the wire and reads them: a tag, then what the tag needs.
(function (end) {
  'use strict';

  const { BigInt, getTime, setTime, newList, symbolFor, symbolKeyFor } = end.intrinsics;
  const { counterparts, exports, imports, kinds, loans } = end;
  const { writeNumber, readNumber, writeText, readText } = end.wire;

  const UNDEFINED = 0;
  const NULL = 1;
  const BOOLEAN = 2;
  const NUMBER = 3;
  const STRING = 4;
  const BIGINT = 5;
  const REGISTERED_SYMBOL = 6;
  const COUNTERPART = 7;
  const EXPORTED = 8; // An object of the sender.
  const RETURNED = 9; // One of the receiver's own.
  const DATED = 10; // A date, either of the two, and its time.

  const dates = new end.intrinsics.WeakSet();

  function writeTagged(tag, number) {
    writeNumber(tag);
    writeNumber(number);
  }

  function writeTaggedText(tag, text) {
    writeNumber(tag);
    writeText(text);
  }

  function writeReference(value) {
    const id = imports.idOf(value);
    if (id !== undefined) {
      if (dates.has(value)) writeTagged(DATED, getTime(value));
      return writeTagged(RETURNED, id);
    }
    const number = counterparts.numberOf(value);
    if (number !== undefined) return writeTagged(COUNTERPART, number);

    const entry = exports.add(loans.lend(value), kinds.classify);
    const { kind } = entry;
    if (kind === kinds.date) writeTagged(DATED, getTime(value));
    writeTagged(EXPORTED, entry.id);
    writeNumber(kind.number);
    if (kind.describe) writeList(kind.describe(entry.value));
  }

  function write(value) {
    switch (typeof value) {
      case 'undefined': return writeNumber(UNDEFINED);
      case 'boolean': return writeTagged(BOOLEAN, value ? 1 : 0);
      case 'number': return writeTagged(NUMBER, value);
      case 'string': return writeTaggedText(STRING, value);
      case 'bigint': return writeTaggedText(BIGINT, `${value}`);
      case 'symbol': {
        const key = symbolKeyFor(value);
        return key === undefined ? writeReference(value) : writeTaggedText(REGISTERED_SYMBOL, key);
      }
      default: return value === null ? writeNumber(NULL) : writeReference(value);
    }
  }

  function writeList(list) {
    const { length } = list;
    writeNumber(length);
    for (let i = 0; i < length; i++) write(list[i]);
  }

  function readExported() {
    const id = readNumber();
    const kind = kinds.byNumber[readNumber()];
    const state = kind.describe && readList();
    const standIn = imports.receive(id);
    if (standIn === undefined) return imports.add(id, kind.make(id, state));
    kind.update?.(standIn, state);
    return standIn;
  }

  function readDated() {
    const time = readNumber();
    const date = read();
    setTime(date, time);
    dates.add(date);
    return date;
  }

  function read() {
    switch (readNumber()) {
      case UNDEFINED: return undefined;
      case NULL: return null;
      case BOOLEAN: return readNumber() === 1;
      case NUMBER: return readNumber();
      case STRING: return readText();
      case BIGINT: return BigInt(readText());
      case REGISTERED_SYMBOL: return symbolFor(readText());
      case COUNTERPART: return counterparts.valueOf(readNumber());
      case EXPORTED: return readExported();
      case RETURNED: return exports.get(readNumber());
      case DATED: return readDated();
    }
  }

  function readList() {
    const length = readNumber();
    // Most lists are this short, and a literal is far cheaper.
    if (length <= 2) return length === 0 ? [] : length === 1 ? [read()] : [read(), read()];
    const list = newList();
    for (let i = 0; i < length; i++) list[i] = read();
    return list;
  }

  end.values = { write, read, writeList, readList };
});

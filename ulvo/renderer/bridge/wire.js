// The memory that both engines map, as a stack of numbers. A message is what lies between its start and the top.
//
// Writing or reading a message may itself need the other engine. That request goes on top and is gone by the time the
// outer message continues. What is too large for the stack travels beside it as a numbered parcel.
(function (end) {
  'use strict';

  const { Float64Array, Int32Array, Uint16Array, RangeError, byteLengthOf, charCodeAt, fromCharCode } = end.intrinsics;
  const { memory, wrapParcel, unwrapParcel } = end.natives;

  const slots = new Float64Array(memory);
  const characters = new Uint16Array(memory);
  const CAPACITY = byteLengthOf(memory) / 8;
  const CHARACTERS_PER_SLOT = 4;
  const MAX_INLINE_TEXT = 48;

  // The first slot holds two positions.
  const header = new Int32Array(memory);
  const TOP = 0;
  const START = 1;
  header[TOP] ||= 1;

  function reserve(count) {
    const position = header[TOP];
    if (position + count > CAPACITY) throw new RangeError('Too many values to pass between the page and Node.js');
    header[TOP] = position + count;
    return position;
  }

  const slotsFor = (length) => ((length + CHARACTERS_PER_SLOT - 1) / CHARACTERS_PER_SLOT) | 0;

  const wire = end.wire = {
    // The position of the next read.
    cursor: 0,

    get top() {
      return header[TOP];
    },
    set top(position) {
      header[TOP] = position;
    },
    // Where the request starts that the other end is about to serve.
    get start() {
      return header[START];
    },
    set start(position) {
      header[START] = position;
    },

    writeNumber(number) {
      slots[reserve(1)] = number;
    },
    readNumber: () => slots[wire.cursor++],

    writeText(text) {
      const { length } = text;
      wire.writeNumber(length);
      if (length > MAX_INLINE_TEXT) return wire.writeNumber(wrapParcel(text));
      const first = reserve(slotsFor(length)) * CHARACTERS_PER_SLOT;
      for (let i = 0; i < length; i++) characters[first + i] = charCodeAt(text, i);
    },
    readText() {
      const length = wire.readNumber();
      if (length > MAX_INLINE_TEXT) return unwrapParcel(wire.readNumber());
      const first = wire.cursor * CHARACTERS_PER_SLOT;
      wire.cursor += slotsFor(length);
      let text = '';
      for (let i = 0; i < length; i++) text += fromCharCode(characters[first + i]);
      return text;
    },
  };
});

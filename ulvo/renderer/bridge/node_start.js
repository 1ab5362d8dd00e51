// What the shared scripts need to know of Node.js.
(function (end) {
  'use strict';

  const { isAnyArrayBuffer, isDate, isPromise, isRegExp } = end.library.require('util/types');

  end.isPage = false;
  end.bufferPrototype = Buffer.prototype;

  // Unlike a look at the prototype, this also knows the objects of other V8 contexts.
  end.classifyNatively = (value) => {
    const { date, memory, object, promise, regExp } = end.kinds;
    if (isAnyArrayBuffer(value)) return memory;
    if (isPromise(value)) return promise;
    if (isDate(value)) return date;
    return isRegExp(value) ? regExp : object;
  };
});

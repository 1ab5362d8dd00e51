// A request has the other engine perform an operation, and returns when it has. Both run on one thread and one stack,
// so requests nest in either direction to any depth.
(function (end) {
  'use strict';

  const { Error, Map, RangeError, keys } = end.intrinsics;
  const { exports, loans, operations, wire, values: { write, read, writeList, readList } } = end;
  const { writeNumber, readNumber } = wire;
  const { cross } = end.natives;

  const NOTHING = [];
  const NO_TARGET = 0;
  const RETURNED = 0;
  const THREW = 1;

  const names = keys(operations);
  const numbers = new Map(names.map((name, number) => [name, number]));

  // How many requests of this end are waiting for their reply.
  end.depth = 0;

  end.request = function request(operation, id, first, second, rest = NOTHING) {
    const { top: start, cursor } = wire;
    const loanCount = loans.count();
    end.depth++;
    try {
      writeNumber(numbers.get(operation));
      writeNumber(id);
      write(first);
      write(second);
      writeList(rest);
      wire.start = start;

      const wasServed = cross();
      if (wasServed === undefined) throw new Error('The document that this object belongs to has been unloaded');
      if (!wasServed) throw new RangeError('Maximum call stack size exceeded');

      wire.cursor = start;
      if (readNumber() === RETURNED) return readList();
      const error = read();
      end.didCatch?.(error);
      throw error;
    } finally {
      end.depth--;
      wire.top = start;
      wire.cursor = cursor;
      loans.recall(loanCount);
      end.didRequest?.();
    }
  };

  // The other end's cross() calls this. The reply takes the place of the request.
  end.serve = function serve() {
    const { start } = wire;
    const loanCount = loans.count();
    try {
      wire.cursor = start;
      const operation = operations[names[readNumber()]];
      const id = readNumber();
      const reply = operation(id === NO_TARGET ? undefined : exports.get(id), read(), read(), readList());
      wire.top = start;
      writeNumber(RETURNED);
      writeList(reply);
    } catch (error) {
      wire.top = start;
      writeNumber(THREW);
      write(error);
    }
    loans.recall(loanCount);
  };

  end.release = function release(id, count) {
    try {
      end.request('release', NO_TARGET, id, count);
    } catch {
      // Finalizers outlive the other end, and an exception in one would end the process.
    }
  };

  end.getRemoteRoot = () => end.request('getRoot', NO_TARGET)[0];
});

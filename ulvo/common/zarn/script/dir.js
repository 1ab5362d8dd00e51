// What `opendir` answers for a folder in an archive: an `fs.Dir` over entries that are all known already.
'use strict';

const { ERR_DIR_CLOSED } = require('internal/errors').codes;
const { callbackify } = require('util');

// Answers a promise of the result of `action`, or else hands that to `callback`.
function settle(action, callback) {
  const run = async () => action();
  return callback ? callbackify(run)(callback) : run();
}

class Dir {
  #entries;

  constructor(path, entries) {
    this.path = path;
    this.#entries = entries.values();
  }

  readSync() {
    if (!this.#entries) throw new ERR_DIR_CLOSED();
    return this.#entries.next().value ?? null;
  }

  closeSync() {
    if (!this.#entries) throw new ERR_DIR_CLOSED();
    this.#entries = null;
  }

  read(callback) {
    return settle(() => this.readSync(), callback);
  }

  close(callback) {
    return settle(() => this.closeSync(), callback);
  }

  async *[Symbol.asyncIterator]() {
    try {
      for (let entry; (entry = this.readSync()); ) yield entry;
    } finally {
      this.closeSync();
    }
  }
}

module.exports = { Dir };

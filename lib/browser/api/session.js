'use strict';

const EventEmitter = require('events');

require('./download-item');

const binding = process.binding('ulvo_browser_session');
const PERSIST_PREFIX = 'persist:';

binding._setWrapSession((session) => Object.setPrototypeOf(session, EventEmitter.prototype));

// A name that is not a string goes to the binding, which refuses it.
function fromPartition(name = '') {
  if (typeof name === 'string' && name.startsWith(PERSIST_PREFIX)) return binding.fromPartition(name.slice(PERSIST_PREFIX.length), false);
  return binding.fromPartition(name, name !== '');
}

module.exports = {
  fromPartition,
  get defaultSession() {
    return fromPartition('');
  },
};

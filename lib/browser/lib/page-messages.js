// Hands a page's messages to `ipc`. They travel inside two fixed native channels, as `[channel, ...args]`.
'use strict';

const ipc = require('../api/ipc');

// Far below the number of arguments that would overflow the stack.
const MAX_ARGUMENTS = 10_000;

// Answers whether a listener heard the message. The list comes from the page, and may be anything.
function deliver(event, [channel, ...args]) {
  if (typeof channel !== 'string' || args.length > MAX_ARGUMENTS || ipc.listenerCount(channel) === 0) return false;
  event.reply = (value) => event.sendReply?.(JSON.stringify(value) ?? '') ?? false;
  return ipc.emit(channel, event, ...args);
}

// The page is blocked, so it is released unless a listener has taken the message on.
function deliverSync(event, message) {
  let heard = false;
  try {
    heard = deliver(event, message);
  } finally {
    if (!heard) event.sendReply?.('');
  }
}

module.exports = function receiveMessages(contents) {
  contents.on('ipc-message', deliver).on('ipc-message-sync', deliverSync);
};

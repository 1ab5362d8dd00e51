// Messages to and from the main script. They travel inside fixed native channels, as `[channel, ...args]`.
'use strict';

const EventEmitter = require('events');

const { jsonToPage, valueToPage } = require('../lib/message-data');

const binding = process.binding('ulvo_renderer_ipc');
const ipc = new EventEmitter();

function toMessage(channel, args) {
  if (typeof channel !== 'string') throw new TypeError('The channel must be a string.');
  return [channel, ...args];
}

ipc.send = (channel, ...args) => binding.send('ipc-message', toMessage(channel, args));
ipc.sendSync = (channel, ...args) => jsonToPage(binding.sendSync('ipc-message-sync', toMessage(channel, args)));

const nativeChannels = require('../lib/native-channels');

nativeChannels.on('ipc-message', (event, channel, ...args) => {
  if (ipc.listenerCount(channel) > 0) ipc.emit(channel, { sender: ipc }, ...args.map(valueToPage));
});

module.exports = ipc;

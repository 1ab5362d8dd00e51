// Native code emits the main process's messages on the hidden value "ipc", each under its fixed native channel.
'use strict';

const EventEmitter = require('events');

const nativeChannels = new EventEmitter().on('error', () => {});
process.binding('ulvo_common_v8_util').setHiddenValue(globalThis, 'ipc', nativeChannels);

module.exports = nativeChannels;

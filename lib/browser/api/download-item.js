// Completes every download item, which the session hands out with "will-download".
'use strict';

const EventEmitter = require('events');

process.binding('ulvo_browser_download_item')._setWrapDownloadItem((item) => {
  Object.setPrototypeOf(item, EventEmitter.prototype);
});

'use strict';

const EventEmitter = require('events');

const { desktopCapturer } = process.binding('ulvo_browser_desktop_capturer');
Object.setPrototypeOf(desktopCapturer, EventEmitter.prototype);

// The native object serves one request at a time: the first of these.
const queue = [];

desktopCapturer.on('finished', (event, sources) => {
  const request = queue.shift();
  queue[0]?.start();
  request?.callback(sources);
});

desktopCapturer.getSources = function getSources(options, callback) {
  const { windows = false, screens = false, thumbnailSize: { width, height } = { width: 100, height: 100 } } = options;
  // Checked now, because a request that has to wait would throw at someone else.
  const isInteger = (value) => typeof value === 'number' && (value | 0) === value;
  if (typeof windows !== 'boolean' || typeof screens !== 'boolean' || !isInteger(width) || !isInteger(height)) {
    throw new TypeError('Error processing argument 0.');
  }
  if (typeof callback !== 'function') throw new TypeError('Error processing argument 1.');

  const start = () => desktopCapturer.startHandling(windows, screens, { width, height });
  if (queue.push({ start, callback }) === 1) start();
};

module.exports = desktopCapturer;

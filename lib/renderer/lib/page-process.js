// Fits the life of `process` to that of a document.
'use strict';

const { page: { window } } = require('./bridge');

// Taken now, before the page has a chance to replace it.
const { reportError } = window;

// An exception that nothing handles is the page's, like one from a DOM listener, and does not end the process.
const handleException = process._fatalException;
process._fatalException = (error, fromPromise) => {
  if (process.listenerCount('uncaughtException') === 0 && !process.hasUncaughtExceptionCaptureCallback()) {
    process.once('uncaughtException', (uncaught) => reportError(uncaught));
  }
  try {
    return handleException(error, fromPromise);
  } catch (listenerError) {
    reportError(listenerError);
    return true;
  }
};

// When the environment is freed it is too late: `window` means the next document by then.
window.addEventListener('pagehide', (event) => {
  if (event.isTrusted) process.emit('exit', 0);
});

module.exports = { reportError };

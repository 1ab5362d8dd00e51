// Runs before a page's own scripts. WebKit's `close` refuses a page that has a history, and takes no notice of its
// before-unload handlers.
window.close = function close() {
  dispatchEvent(new Event('vantorin-close'));
};

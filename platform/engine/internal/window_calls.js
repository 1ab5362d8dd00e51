// Runs at the start of every document, among the page's own scripts, and tells frame_reports.js about the calls of which
// WebKit passes on too little or nothing.
(() => {
  'use strict';

  const { CustomEvent } = window;
  const { apply } = Reflect;
  const dispatch = dispatchEvent.bind(window);

  // A proxy keeps the name, the length and the look of a built-in function.
  function announce(method, describe) {
    window[method] = new Proxy(window[method], {
      apply(target, receiver, args) {
        dispatch(new CustomEvent(`vantorin-window-${method}`, { detail: describe?.(args) }));
        return apply(target, receiver, args);
      },
    });
  }

  announce('open', (args) => `${args[1] ?? ''}`);
  announce('focus');

  // WebKit's own refuses a page that has a history, and takes no notice of its before-unload handlers.
  if (window === window.top) {
    window.close = function close() {};
    announce('close');
  }
})();

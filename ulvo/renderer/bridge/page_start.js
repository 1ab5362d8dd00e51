// What the page's end needs of the document, captured before its scripts run. The rest waits until Node.js starts.
(function (end) {
  'use strict';

  const { create, uncurry } = end.intrinsics;

  end.isPage = true;
  end.dom = {
    Event,
    EventTarget,
    dispatchEvent: uncurry(EventTarget.prototype.dispatchEvent),
    urlPrototype: URL.prototype,
    hrefOf: uncurry(Object.getOwnPropertyDescriptor(URL.prototype, 'href').get),
    queueMicrotask: queueMicrotask.bind(globalThis),
  };
  // A Buffer is a real Uint8Array of the page with this prototype, which Node.js fills with its methods.
  end.bufferPrototype = create(Uint8Array.prototype);
});

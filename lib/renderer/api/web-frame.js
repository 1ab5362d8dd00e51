// The page's own frame: its name, zoom, spell checker, the privileges of URL schemes, and its guests' elements.
'use strict';

const { runInPage } = require('../lib/bridge');

const { webFrame } = process.binding('ulvo_renderer_web_frame');
const guestView = process.binding('ulvo_renderer_guest_view');

let registerInPage = null;

Object.assign(webFrame, {
  registerEmbedderCustomElement(name, options) {
    registerInPage ??= runInPage(require('../page/embedder-elements'));
    return registerInPage(name, options);
  },

  registerElementResizeCallback(elementInstanceId, callback) {
    if (!Number.isInteger(elementInstanceId)) throw new TypeError('Error processing argument 0.');
    if (typeof callback !== 'function') throw new TypeError('Error processing argument 1.');
    guestView.setResizeCallback(elementInstanceId, ({ width, height }) => callback.call(callback, { width, height }));
  },

  attachGuest(elementInstanceId) {
    if (!Number.isInteger(elementInstanceId)) throw new TypeError('Error processing argument 0.');
    guestView.attach(elementInstanceId);
  },
});

module.exports = webFrame;

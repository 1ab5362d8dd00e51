// The script half of the page object. Loading this module completes every page object made from then on.
'use strict';

const EventEmitter = require('events');

const receiveMessages = require('../lib/page-messages');
require('./session');

class WebContents extends EventEmitter {
  loadURL(url, options = {}) {
    this._loadURL(url, options);
  }

  getURL() {
    return this._getURL();
  }

  executeJavaScript(code, userGesture = false) {
    this._executeJavaScript(code, userGesture);
  }

  send(channel, ...args) {
    if (typeof channel !== 'string') throw new TypeError('The channel must be a string.');
    return this._send('ipc-message', [channel, ...args]);
  }
}

process.binding('ulvo_browser_web_contents')._setWrapWebContents((contents) => {
  Object.setPrototypeOf(contents, WebContents.prototype);
  receiveMessages(contents);
});

// The script half of the page object. Loading this module completes every page object made from then on.
'use strict';

const EventEmitter = require('events');

const handleGuestRequests = require('../lib/guest-view-manager');
const receiveMessages = require('../lib/page-messages');
require('./session');

class WebContents extends EventEmitter {
  // Here rather than in listeners, which an application could remove.
  emit(name, ...args) {
    const heard = super.emit(name, ...args);
    if (name === '-new-window') return this.emit('new-window', ...args);
    // An application that does not tell the two kinds of failure apart hears of both.
    if (name === 'did-fail-provisional-load' && !heard) return super.emit('did-fail-load', ...args);
    return heard;
  }

  loadURL(url, options = {}) {
    this._loadURL(url, options);
  }

  getURL() {
    return this._getURL();
  }

  stop() {
    this._stop();
  }

  goBack() {
    this._goBack();
  }

  goForward() {
    this._goForward();
  }

  goToOffset(offset) {
    this._goToOffset(offset);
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
  handleGuestRequests(contents);
});

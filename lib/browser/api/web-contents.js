// The script half of the page object. Loading this module completes every page object made from then on.
'use strict';

const EventEmitter = require('events');

const handleGuestRequests = require('../lib/guest-view-manager');
const receiveMessages = require('../lib/page-messages');
require('./session');

// GTK's names of the paper that printToPDF offers.
const paperNames = {
  A3: 'iso_a3',
  A4: 'iso_a4',
  A5: 'iso_a5',
  Legal: 'na_legal',
  Letter: 'na_letter',
  Tabloid: 'na_ledger',
};
let lastPrintRequest = 0;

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

  // Pages are counted from 0, and `to` is included.
  printToPDF(options, callback) {
    const {
      pageSize = 'A4', landscape = false, marginsType = 0, printBackground = false, selectionOnly = false, pageRanges,
    } = options || {};
    const settings = {
      requestID: ++lastPrintRequest,
      mediaSize: Object.hasOwn(paperNames, pageSize) ? paperNames[pageSize] : '',
      landscape: Boolean(landscape),
      marginsType: Number.isInteger(marginsType) ? marginsType : -1,
      shouldPrintBackgrounds: Boolean(printBackground),
      shouldPrintSelectionOnly: Boolean(selectionOnly),
    };
    if (pageRanges !== undefined) settings.pageRange = [].concat(pageRanges);
    this._printToPDF(settings, callback);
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

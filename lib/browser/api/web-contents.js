// The script half of the page object. Loading this module completes every page object made from then on.
'use strict';

const EventEmitter = require('events');

require('./session');

class WebContents extends EventEmitter {
  loadURL(url, options = {}) {
    this._loadURL(url, options);
  }

  getURL() {
    return this._getURL();
  }
}

process.binding('ulvo_browser_web_contents')._setWrapWebContents((contents) => {
  Object.setPrototypeOf(contents, WebContents.prototype);
});

// What `require('vantorin')` gives a page.
'use strict';

const lazyMembers = require('../../common/lib/lazy-members');

module.exports = lazyMembers({
  ...require('../../common/lib/members'),
  ipc: 'renderer/api/ipc',
  webFrame: 'renderer/api/web-frame',
});

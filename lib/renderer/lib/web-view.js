// The <webview> element. ../page/web-view.js gives elements their behaviour in the page; this side carries their
// requests to the main process, and their guests' events back. Values cross to the page as numbers and JSON text.
'use strict';

const { runInPage } = require('./bridge');
const nativeChannels = require('./native-channels');

const ipc = process.binding('ulvo_renderer_ipc');
const guestView = process.binding('ulvo_renderer_guest_view');

const send = (...args) => ipc.send('-guest-view', args);
const sendSync = (...args) => JSON.parse(ipc.sendSync('-guest-view-sync', args) || 'null');
const rect = (x, y, width, height) => ({ x, y, width, height });

const page = runInPage(require('../page/web-view'), {
  createGuest: (params) => sendSync('create', JSON.parse(params)),
  attachGuest: (guestInstanceId, elementInstanceId, params) =>
    send('attach', guestInstanceId, elementInstanceId, JSON.parse(params)),
  destroyGuest: (guestInstanceId) => send('destroy', guestInstanceId),
  callGuest: (guestInstanceId, method, args) => send('call', guestInstanceId, method, JSON.parse(args)),
  getFromGuest: (guestInstanceId, method, args) =>
    JSON.stringify(sendSync('get', guestInstanceId, method, JSON.parse(args))),

  createElement: () => guestView.createElement(),
  destroyElement: (elementInstanceId) => guestView.destroyElement(elementInstanceId),
  attachElement: (elementInstanceId) => guestView.attach(elementInstanceId),
  placeElement: (elementInstanceId, shown, x, y, width, height, left, top, visibleWidth, visibleHeight) =>
    guestView.place(elementInstanceId, shown, rect(x, y, width, height), rect(left, top, visibleWidth, visibleHeight)),
  onElementResize: (elementInstanceId, callback) =>
    guestView.setResizeCallback(elementInstanceId, ({ width, height }) => callback(width, height)),
});

nativeChannels.on('-guest-view-event', (event, guestInstanceId, name, ...args) => {
  page.deliver(guestInstanceId, name, JSON.stringify(args));
});

// The guest pages of <webview> elements. An embedder's page asks for them over two fixed native channels; only a page
// with Node.js integration gets one, and a page may act only on its own guests. A guest goes with its element, with
// its embedder's document or renderer, and with its embedder.
'use strict';

const { fileURLToPath } = require('url');

const { addGuest, removeGuest } = process.binding('ulvo_browser_web_view_manager');
const { create } = process.binding('ulvo_browser_web_contents');

// The guest's events that its element fires, as DOM events.
const EVENTS = [
  'did-attach',
  'load-commit',
  'size-changed',
  'did-start-loading',
  'did-stop-loading',
  'did-finish-load',
  'did-frame-finish-load',
  'did-fail-load',
  'dom-ready',
  'console-message',
  'crashed',
  'destroyed',
  'new-window',
  'close',
  '-page-title-updated',
];

// What an element may ask of its guest, and what it may read of it.
const METHODS = new Set([
  'loadURL',
  'stop',
  'goBack',
  'goForward',
  'goToOffset',
  'executeJavaScript',
  'send',
  'setSize',
  'setAllowTransparency',
  'insertCSS',
  'setAudioMuted',
  'setUserAgent',
  'focus',
  'undo',
  'redo',
  'cut',
  'copy',
  'paste',
  'delete',
  'selectAll',
  'unselect',
]);
const GETTERS = new Set(['getURL', 'getTitle', 'isLoading', 'isWaitingForResponse', 'isCrashed', 'isAudioMuted',
  'getUserAgent', 'getId']);

// By guest instance id: { guest, embedder }.
const guests = new Map();
let lastId = 0;

// A page that no script created has no preferences, and gets no guests.
function hasIntegration(contents) {
  const preferences = contents.getWebPreferences();
  if (!preferences) return false;
  const { nodeIntegration } = preferences;
  return nodeIntegration !== false && nodeIntegration !== 'disable';
}

const ownGuest = (embedder, guestInstanceId) => {
  const entry = guests.get(guestInstanceId);
  return entry?.embedder === embedder && !entry.guest.isDestroyed() ? entry.guest : null;
};

function destroyGuest(guestInstanceId) {
  const entry = guests.get(guestInstanceId);
  if (!entry) return;
  guests.delete(guestInstanceId);
  if (!entry.embedder.isDestroyed()) removeGuest(entry.embedder, guestInstanceId);
  if (!entry.guest.isDestroyed()) entry.guest.destroy();
}

function destroyGuestsOf(embedder) {
  for (const [id, entry] of guests) if (entry.embedder === embedder) destroyGuest(id);
}

function createGuest(embedder, params) {
  const partition = params?.partition;
  if (!hasIntegration(embedder)) return 0;
  // Its renderer starts only with its first load, and so only with the preferences that its element gives it.
  const guest = create({
    isGuest: true,
    embedder,
    partition: typeof partition === 'string' ? partition : '',
    nodeIntegration: false,
  });
  const guestInstanceId = ++lastId;
  guests.set(guestInstanceId, { guest, embedder });
  for (const name of EVENTS) {
    guest.on(name, (event, ...args) => {
      if (!embedder.isDestroyed()) embedder._send('-guest-view-event', [guestInstanceId, name.replace(/^-/, ''), ...args]);
    });
  }
  guest.once('destroyed', () => {
    if (guests.get(guestInstanceId)?.guest === guest) destroyGuest(guestInstanceId);
  });
  return guestInstanceId;
}

// A file: URL becomes a path; any other preload is refused.
function preloadPath(url) {
  if (typeof url !== 'string' || !url) return undefined;
  try {
    return fileURLToPath(url);
  } catch {
    console.error(`The preload script of a webview must be a file: URL, not ${url}`);
    return undefined;
  }
}

function attachGuest(embedder, guestInstanceId, elementInstanceId, params) {
  const guest = ownGuest(embedder, guestInstanceId);
  if (!guest || !Number.isInteger(elementInstanceId) || typeof params !== 'object' || !params) return;
  const { zoomFactor } = embedder.getWebPreferences() ?? {};
  const webPreferences = {
    guestInstanceId,
    nodeIntegration: params.nodeintegration === true,
    plugins: params.plugins === true,
    ...(typeof zoomFactor === 'number' ? { zoomFactor } : {}),
  };
  const preload = preloadPath(params.preload);
  if (preload) webPreferences.preload = preload;
  addGuest(guestInstanceId, elementInstanceId, embedder, guest, webPreferences);
  if (params.allowtransparency === true) guest.setAllowTransparency(true);
  if (typeof params.src === 'string' && params.src) guest.loadURL(params.src);
}

function callGuest(embedder, guestInstanceId, method, args) {
  const guest = ownGuest(embedder, guestInstanceId);
  if (guest && METHODS.has(method) && Array.isArray(args)) guest[method](...args);
}

function getFromGuest(embedder, guestInstanceId, method, args) {
  const guest = ownGuest(embedder, guestInstanceId);
  return guest && GETTERS.has(method) && Array.isArray(args) ? guest[method](...args) : null;
}

const requests = {
  attach: attachGuest,
  destroy: (embedder, guestInstanceId) => ownGuest(embedder, guestInstanceId) && destroyGuest(guestInstanceId),
  call: callGuest,
};

const syncRequests = {
  create: createGuest,
  get: getFromGuest,
};

// The arguments come from a page, and may be anything: a request that they do not fit does nothing.
function handle(table, contents, [name, ...args] = []) {
  try {
    return Object.hasOwn(table, name) ? table[name](contents, ...args) : null;
  } catch {
    return null;
  }
}

module.exports = function handleGuestRequests(contents) {
  contents.on('-guest-view', (event, message) => handle(requests, contents, message));
  contents.on('-guest-view-sync', (event, message) => {
    const answer = handle(syncRequests, contents, message);
    event.sendReply?.(JSON.stringify(answer ?? null) ?? 'null');
  });
  // The elements went with the renderer.
  contents.on('crashed', () => destroyGuestsOf(contents));
  contents.on('render-view-deleted', () => destroyGuestsOf(contents));
  contents.once('destroyed', () => destroyGuestsOf(contents));
};

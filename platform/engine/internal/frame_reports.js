// Runs at the start of every document, in a script world that the page cannot reach, and reports what WebKit has no
// signal for. See frame_scripts.h.
'use strict';

// As WebKit cuts it.
const MAX_TITLE_LENGTH = 1000;

const isMainFrame = window === window.top;

function report(type, details) {
  webkit.messageHandlers.report.postMessage({ ...details, type });
}

// Before the page's own listeners, which could stop the event.
function onDocumentEvent(type, listener) {
  addEventListener(type, (event) => event.isTrusted && event.target === document && listener(), true);
}

let favicons = '';

function reportFavicons() {
  const urls = Array.from(document.querySelectorAll('link[rel~="icon" i][href]:not([href=""])'), (link) => link.href);
  if (urls.join() === favicons) return;
  favicons = urls.join();
  report('favicons', { urls });
}

function watchFavicons() {
  reportFavicons();
  if (!document.head) return;
  const changes = { subtree: true, childList: true, attributeFilter: ['rel', 'href'] };
  new MutationObserver(reportFavicons).observe(document.head, changes);
}

// WebKit's own news of a title may come only after that of the finished load.
function reportTitle() {
  report('title', { title: document.title.slice(0, MAX_TITLE_LENGTH) });
}

// In a document that may run no script of its own, no listener and no timer of ours runs either.
function runsListeners() {
  let ran = false;
  const target = new EventTarget();
  target.addEventListener('probe', () => (ran = true));
  target.dispatchEvent(new Event('probe'));
  return ran;
}

// Called when the document has been parsed.
function onParsed() {
  if (isMainFrame) {
    reportTitle();
    report('dom-ready');
  }
  if (runsListeners()) return;
  if (isMainFrame) reportFavicons();
  else report('sub-frame-loaded');
}

if (isMainFrame) {
  onDocumentEvent('pageshow', () => {
    reportTitle();
    setTimeout(watchFavicons);
  });
} else {
  onDocumentEvent('load', () => report('sub-frame-loaded'));
}

// From window_calls.js and console_calls.js. The page can forge these, but gains nothing that the calls do not give it.
addEventListener('vantorin-window-open', (event) => report('open', { name: String(event.detail) }), true);
if (isMainFrame) {
  for (const call of ['focus', 'close']) addEventListener(`vantorin-window-${call}`, () => report(call), true);
}
addEventListener('vantorin-console', (event) => report('console', JSON.parse(event.detail)), true);

// What the main process may ask. Documents that may have no service workers lack `navigator.serviceWorker`.
async function hasServiceWorker() {
  return Boolean(await navigator.serviceWorker?.getRegistration());
}

async function unregisterServiceWorker() {
  const registration = await navigator.serviceWorker?.getRegistration();
  return registration?.scope === location.href.split('#')[0] && registration.unregister();
}

// Runs at the start of every document of a page that is to believe itself visible at all times.
for (const [name, value] of [['hidden', false], ['visibilityState', 'visible']]) {
  Object.defineProperty(Document.prototype, name, { get: () => value });
}
addEventListener('visibilitychange', (event) => event.isTrusted && event.stopImmediatePropagation(), true);

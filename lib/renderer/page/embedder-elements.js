// Elements of the names that the embedder may define, which are no custom elements since they have no hyphen: one of
// them gets the registered prototype when document.createElement makes it, or else when it enters the document, which
// a MutationObserver sees, and hears the callbacks of the prototype as a custom element would. Runs in the page.
'use strict';

module.exports = function installEmbedderElements({ window }) {
  const { document, Document, MutationObserver } = window;
  const { apply, setPrototypeOf } = Reflect;
  const NAMES = ['webview', 'browserplugin'];
  const HTML = 'http://www.w3.org/1999/xhtml';

  // The prototype of each registered name, and the elements that have it.
  const prototypes = new Map();
  const upgraded = new WeakSet();
  const connected = new WeakSet();

  const prototypeOf = (node) =>
    node.nodeType === 1 && node.namespaceURI === HTML ? prototypes.get(node.localName) : undefined;
  const call = (element, name, ...args) => {
    const callback = element[name];
    if (typeof callback === 'function') apply(callback, element, args);
  };

  function upgrade(element) {
    if (upgraded.has(element)) return;
    upgraded.add(element);
    setPrototypeOf(element, prototypeOf(element));
    call(element, 'createdCallback');
  }

  function elementsIn(node) {
    if (node.nodeType !== 1) return [];
    const inside = [...prototypes.keys()].flatMap((name) => [...node.getElementsByTagName(name)]);
    return prototypeOf(node) ? [node, ...inside] : inside;
  }

  function attach(element) {
    upgrade(element);
    if (connected.has(element)) return;
    connected.add(element);
    call(element, 'attachedCallback');
  }

  const mutations = new MutationObserver((records) => {
    for (const { type, target, attributeName, oldValue, addedNodes, removedNodes } of records) {
      if (type === 'attributes' && prototypeOf(target) && upgraded.has(target)) {
        call(target, 'attributeChangedCallback', attributeName, oldValue, target.getAttribute(attributeName));
      }
      for (const removed of removedNodes) {
        for (const element of elementsIn(removed)) {
          if (element.isConnected || !connected.has(element)) continue;
          connected.delete(element);
          call(element, 'detachedCallback');
        }
      }
      for (const added of addedNodes) for (const element of elementsIn(added)) if (element.isConnected) attach(element);
    }
  });

  const { createElement } = Document.prototype;
  let observing = false;

  // The element's constructor, or undefined for a name that is not the embedder's or is taken.
  return function register(name, options) {
    name = `${name}`.toLowerCase();
    const prototype = options?.prototype;
    if (!NAMES.includes(name) || prototypes.has(name) || prototype === null || typeof prototype !== 'object') {
      return undefined;
    }
    prototypes.set(name, prototype);
    if (!observing) {
      observing = true;
      mutations.observe(document, { childList: true, subtree: true, attributes: true, attributeOldValue: true });
      Document.prototype.createElement = function (...args) {
        const element = apply(createElement, this, args);
        if (this === document && prototypeOf(element)) upgrade(element);
        return element;
      };
    }
    for (const element of document.getElementsByTagName(name)) attach(element);
    const constructor = function () {
      const element = apply(createElement, document, [name]);
      upgrade(element);
      return element;
    };
    constructor.prototype = prototype;
    return constructor;
  };
};

// The <webview> element, in the page. "webview" has no hyphen, so it cannot be a custom element: an element gets its
// prototype when document.createElement makes it, or else when it enters the document, which a MutationObserver
// sees. Where an element is gets measured after mutations, scrolls and resizes, and on every frame only while an
// animation or a transition runs, so an idle page does no work. Runs in the page.
'use strict';

module.exports = function installWebView({ window }, node) {
  const {
    document, CSSStyleSheet, Document, Element, Event, HTMLElement, MutationObserver, ResizeObserver,
    getComputedStyle, requestAnimationFrame,
  } = window;
  const { create, defineProperty } = Object;
  const { apply, setPrototypeOf } = Reflect;
  const { parse, stringify } = JSON;
  const { max, min, round } = Math;

  const ATTRIBUTES = ['src', 'partition', 'preload', 'nodeintegration', 'plugins', 'autosize', 'minwidth', 'minheight',
    'maxwidth', 'maxheight', 'allowtransparency'];
  const BOOLEAN_ATTRIBUTES = new Set(['nodeintegration', 'plugins', 'autosize', 'allowtransparency']);
  const SIZE_ATTRIBUTES = new Set(['autosize', 'minwidth', 'minheight', 'maxwidth', 'maxheight']);
  // The arguments of a guest's events, as properties of their DOM events.
  const EVENT_PROPERTIES = {
    'load-commit': ['url', 'isMainFrame'],
    'size-changed': ['oldWidth', 'oldHeight', 'newWidth', 'newHeight'],
    'did-fail-load': ['errorCode', 'errorDescription', 'validatedURL'],
    'did-frame-finish-load': ['isMainFrame'],
    'console-message': ['level', 'message', 'line', 'sourceId'],
    'page-title-updated': ['title', 'explicitSet'],
    'new-window': ['url', 'frameName', 'disposition'],
  };

  const sheet = new CSSStyleSheet();
  sheet.replaceSync(':where(webview) { display: inline-block; width: 300px; height: 300px; outline: none }');
  document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];

  const states = new WeakMap();
  // Of those that have guests, by guest instance id.
  const byGuest = new Map();
  const connected = new Set();

  let measuring = false;
  let animations = 0;
  function measureSoon() {
    if (measuring) return;
    measuring = true;
    requestAnimationFrame(() => {
      measuring = false;
      for (const state of connected) state.place();
      if (animations > 0) measureSoon();
    });
  }

  const numberAttribute = (element, name) => {
    const value = Number.parseInt(element.getAttribute(name), 10);
    return Number.isFinite(value) && value > 0 ? value : 0;
  };

  class WebViewState {
    constructor(element) {
      this.element = element;
      this.elementInstanceId = 0;
      this.guestInstanceId = 0;
      this.placed = '';
      this.autosize = false;
      this.givenSize = {};
    }

    connect() {
      if (this.elementInstanceId) return;
      this.elementInstanceId = node.createElement();
      if (!this.elementInstanceId) return;
      connected.add(this);
      node.onElementResize(this.elementInstanceId, (width, height) => this.onResize(width, height));
      resizes.observe(this.element);
      if (!this.element.hasAttribute('tabindex')) this.element.tabIndex = 0;
      if (this.element.getAttribute('src')) this.createGuest();
      measureSoon();
    }

    disconnect() {
      if (this.guestInstanceId) {
        node.destroyGuest(this.guestInstanceId);
        byGuest.delete(this.guestInstanceId);
        this.guestInstanceId = 0;
      }
      if (this.elementInstanceId) {
        node.destroyElement(this.elementInstanceId);
        this.elementInstanceId = 0;
      }
      connected.delete(this);
      resizes.unobserve(this.element);
      this.placed = '';
    }

    createGuest() {
      if (this.guestInstanceId || !this.elementInstanceId) return;
      const element = this.element;
      this.guestInstanceId = node.createGuest(stringify({ partition: element.getAttribute('partition') ?? '' }));
      if (!this.guestInstanceId) return;
      byGuest.set(this.guestInstanceId, this);
      const params = { src: this.resolve(element.getAttribute('src')) };
      for (const name of ATTRIBUTES) {
        if (BOOLEAN_ATTRIBUTES.has(name)) params[name] = element.hasAttribute(name);
      }
      const preload = element.getAttribute('preload');
      if (preload) params.preload = this.resolve(preload);
      // Its size first, so that its first document lays out at that size.
      const { width, height } = element.getBoundingClientRect();
      this.call('setSize', { normal: { width: round(width), height: round(height) } });
      node.attachGuest(this.guestInstanceId, this.elementInstanceId, stringify(params));
      node.attachElement(this.elementInstanceId);
      this.placed = '';
      this.place();
      this.applySize();
    }

    resolve(url) {
      try {
        return new window.URL(url, document.baseURI).href;
      } catch {
        return url ?? '';
      }
    }

    call(method, ...args) {
      if (this.guestInstanceId) node.callGuest(this.guestInstanceId, method, stringify(args));
    }

    get(method, ...args) {
      return this.guestInstanceId ? parse(node.getFromGuest(this.guestInstanceId, method, stringify(args))) : undefined;
    }

    attributeChanged(name) {
      const element = this.element;
      if (name === 'src') {
        const src = element.getAttribute('src');
        if (!src) return;
        if (this.guestInstanceId) this.call('loadURL', this.resolve(src));
        else this.createGuest();
      } else if (name === 'allowtransparency') {
        this.call('setAllowTransparency', element.hasAttribute('allowtransparency'));
      } else if (SIZE_ATTRIBUTES.has(name)) {
        this.applySize();
      }
    }

    // Automatic sizing takes both limits at once. Those not given are the element's size.
    applySize() {
      const element = this.element;
      const autosize = element.hasAttribute('autosize');
      const { width, height } = element.getBoundingClientRect();
      if (autosize) {
        if (!this.autosize) this.givenSize = { width: element.style.width, height: element.style.height };
        const maxWidth = numberAttribute(element, 'maxwidth') || round(width);
        const maxHeight = numberAttribute(element, 'maxheight') || round(height);
        const minWidth = min(numberAttribute(element, 'minwidth') || 1, maxWidth);
        const minHeight = min(numberAttribute(element, 'minheight') || 1, maxHeight);
        this.call('setSize', {
          enableAutoSize: true,
          min: { width: minWidth, height: minHeight },
          max: { width: maxWidth, height: maxHeight },
        });
      } else if (this.autosize) {
        // The size that the page gave the element, which the automatic sizes had replaced.
        Object.assign(element.style, this.givenSize);
        const box = element.getBoundingClientRect();
        this.call('setSize', { enableAutoSize: false, normal: { width: round(box.width), height: round(box.height) } });
      }
      this.autosize = autosize;
    }

    onResize(width, height) {
      if (!this.autosize) this.call('setSize', { normal: { width, height } });
    }

    // Where it is in the view, and the part of that which shows: ancestors that clip, and the view, cut it down.
    place() {
      if (!this.elementInstanceId) return;
      const element = this.element;
      const box = element.getBoundingClientRect();
      let { left, top, right, bottom } = box;
      for (let parent = element.parentElement; parent && parent !== document.body; parent = parent.parentElement) {
        if (getComputedStyle(parent).overflow === 'visible') continue;
        const clip = parent.getBoundingClientRect();
        left = max(left, clip.left);
        top = max(top, clip.top);
        right = min(right, clip.right);
        bottom = min(bottom, clip.bottom);
      }
      [left, top] = [max(left, 0), max(top, 0)];
      [right, bottom] = [min(right, window.innerWidth), min(bottom, window.innerHeight)];
      const shown = right > left && bottom > top && getComputedStyle(element).visibility === 'visible';
      const numbers = [box.x, box.y, box.width, box.height, left, top, right - left, bottom - top].map(round);
      const placed = `${shown} ${numbers.join(' ')}`;
      if (placed === this.placed) return;
      this.placed = placed;
      node.placeElement(this.elementInstanceId, shown, ...numbers);
    }

    deliver(name, args) {
      if (name === 'size-changed' && this.autosize) {
        const [, , width, height] = args;
        this.element.style.width = `${width}px`;
        this.element.style.height = `${height}px`;
      }
      if (name === 'destroyed') {
        byGuest.delete(this.guestInstanceId);
        this.guestInstanceId = 0;
      }
      const event = new Event(name);
      (EVENT_PROPERTIES[name] ?? []).forEach((property, i) => defineProperty(event, property, { value: args[i] }));
      this.element.dispatchEvent(event);
    }
  }

  const resizes = new ResizeObserver(measureSoon);

  const prototype = create(HTMLElement.prototype);
  const stateOf = (element) => states.get(element);
  const methods = {
    loadURL(url) {
      stateOf(this)?.call('loadURL', stateOf(this).resolve(url));
    },
    reload() {
      stateOf(this)?.call('goToOffset', 0);
    },
    focus() {
      stateOf(this)?.call('focus');
    },
    send(channel, ...args) {
      if (typeof channel !== 'string') throw new TypeError('The channel must be a string.');
      stateOf(this)?.call('send', channel, ...args);
    },
    executeJavaScript(code, userGesture = false) {
      stateOf(this)?.call('executeJavaScript', `${code}`, Boolean(userGesture));
    },
    getId() {
      return stateOf(this)?.guestInstanceId ?? 0;
    },
  };
  for (const name of ['stop', 'goBack', 'goForward', 'undo', 'redo', 'cut', 'copy', 'paste', 'delete', 'selectAll',
    'unselect']) {
    methods[name] = function () {
      stateOf(this)?.call(name);
    };
  }
  for (const name of ['insertCSS', 'setAudioMuted', 'setUserAgent', 'goToOffset']) {
    methods[name] = function (value) {
      stateOf(this)?.call(name, value);
    };
  }
  for (const name of ['getURL', 'getTitle', 'isLoading', 'isWaitingForResponse', 'isCrashed', 'isAudioMuted',
    'getUserAgent']) {
    methods[name] = function () {
      return stateOf(this)?.get(name);
    };
  }
  for (const [name, method] of Object.entries(methods)) {
    defineProperty(prototype, name, { value: method, writable: true, configurable: true });
  }
  // Properties that reflect the attributes.
  for (const name of ATTRIBUTES) {
    defineProperty(prototype, name, {
      get() {
        return BOOLEAN_ATTRIBUTES.has(name) ? this.hasAttribute(name) : (this.getAttribute(name) ?? '');
      },
      set(value) {
        if (!BOOLEAN_ATTRIBUTES.has(name)) this.setAttribute(name, `${value}`);
        else if (value) this.setAttribute(name, '');
        else this.removeAttribute(name);
      },
      configurable: true,
    });
  }

  function upgrade(element) {
    if (states.has(element)) return states.get(element);
    setPrototypeOf(element, prototype);
    const state = new WebViewState(element);
    states.set(element, state);
    return state;
  }

  const isWebView = (node) => node.nodeType === 1 && node.localName === 'webview' && node.namespaceURI === HTML;
  const HTML = 'http://www.w3.org/1999/xhtml';
  const webViewsIn = (node) =>
    node.nodeType !== 1 ? [] : [...(isWebView(node) ? [node] : []), ...node.getElementsByTagName('webview')];

  // Parsed elements, those made otherwise, and those that come and go. Any mutation may move an element.
  const mutations = new MutationObserver((records) => {
    for (const { type, target, attributeName, addedNodes, removedNodes } of records) {
      if (type === 'attributes' && isWebView(target) && ATTRIBUTES.includes(attributeName)) {
        if (target.isConnected) upgrade(target).attributeChanged(attributeName);
      }
      for (const removed of removedNodes) {
        for (const element of webViewsIn(removed)) if (!element.isConnected) states.get(element)?.disconnect();
      }
      for (const added of addedNodes) {
        for (const element of webViewsIn(added)) if (element.isConnected) upgrade(element).connect();
      }
    }
    measureSoon();
  });
  mutations.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
  for (const element of document.getElementsByTagName('webview')) upgrade(element).connect();

  const { createElement } = Document.prototype;
  Document.prototype.createElement = function (...args) {
    const element = apply(createElement, this, args);
    if (this === document && isWebView(element)) upgrade(element);
    return element;
  };

  window.addEventListener('scroll', measureSoon, { capture: true, passive: true });
  window.addEventListener('resize', measureSoon);
  for (const name of ['animationstart', 'transitionrun']) {
    window.addEventListener(name, () => {
      animations++;
      measureSoon();
    }, true);
  }
  for (const name of ['animationend', 'animationcancel', 'transitionend', 'transitioncancel']) {
    window.addEventListener(name, () => {
      animations = max(animations - 1, 0);
    }, true);
  }
  // The document's guests go with it.
  window.addEventListener('pagehide', (event) => {
    if (event.isTrusted) for (const state of [...connected]) state.disconnect();
  });
  window.addEventListener('focusin', (event) => {
    if (isWebView(event.target)) states.get(event.target)?.call('focus');
  });

  return {
    deliver(guestInstanceId, name, args) {
      byGuest.get(guestInstanceId)?.deliver(name, parse(args));
    },
  };
};

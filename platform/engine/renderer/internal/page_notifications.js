// Notification, in place of WebKit's, which can show no icon and never reports a failed showing. `show(dispatch,
// origin, title, body, tag, icon)` answers a number, under which `dispatch(number, event)` later reports what became
// of it; `close(number)` asks for it to be taken down. Notifications are always granted.
(show, close) => {
  'use strict';
  const { defineProperty, getOwnPropertyDescriptor } = Object;
  const { apply } = Reflect;
  const NativeEvent = Event;
  const NativeURL = URL;
  const NativeTypeError = TypeError;
  const dispatchEvent = EventTarget.prototype.dispatchEvent;
  const addEventListener = EventTarget.prototype.addEventListener;
  const clone = structuredClone;
  const getBaseURI = getOwnPropertyDescriptor(Node.prototype, 'baseURI').get;
  const getOrigin = getOwnPropertyDescriptor(Location.prototype, 'origin')?.get ??
    getOwnPropertyDescriptor(location, 'origin').get;
  const theDocument = document;
  const theLocation = location;
  const directions = ['auto', 'ltr', 'rtl'];
  const types = ['show', 'click', 'close', 'error'];

  // Those that are showing or on their way, by number.
  const open = new Map();

  const fire = (notification, type, cancelable = false) =>
    apply(dispatchEvent, notification, [new NativeEvent(type, { cancelable })]);

  const dispatch = (number, event) => {
    const notification = open.get(number);
    if (!notification) return;
    if (event !== 0) open.delete(number);
    fire(notification, types[event], event === 1);
  };

  class Notification extends EventTarget {
    #number;
    #fields;
    #handlers = { __proto__: null };

    constructor(title, options = undefined) {
      super();
      if (arguments.length < 1) throw new NativeTypeError('Not enough arguments');
      if (options !== undefined && options !== null && typeof options !== 'object' && typeof options !== 'function') {
        throw new NativeTypeError("Notification: the options are not an object");
      }
      options ??= {};
      const text = (value) => (value === undefined ? '' : `${value}`);
      const dir = options.dir === undefined ? 'auto' : `${options.dir}`;
      if (!directions.includes(dir)) throw new NativeTypeError(`Notification: "${dir}" is no direction`);
      let icon = text(options.icon);
      if (icon) {
        try {
          icon = new NativeURL(icon, apply(getBaseURI, theDocument, [])).href;
        } catch {
          throw new NativeTypeError(`Notification: "${icon}" is no URL`);
        }
      }
      this.#fields = {
        title: `${title}`,
        dir,
        lang: text(options.lang),
        body: text(options.body),
        tag: text(options.tag),
        icon,
        silent: options.silent === undefined || options.silent === null ? null : !!options.silent,
        requireInteraction: !!options.requireInteraction,
        data: clone(options.data ?? null),
      };
      const { body, tag } = this.#fields;
      this.#number = show(dispatch, apply(getOrigin, theLocation, []), this.#fields.title, body, tag, icon);
      open.set(this.#number, this);
    }

    static get permission() {
      return 'granted';
    }

    static requestPermission(callback = undefined) {
      if (typeof callback === 'function') queueMicrotask(() => callback('granted'));
      return Promise.resolve('granted');
    }

    get title() { return this.#fields.title; }
    get dir() { return this.#fields.dir; }
    get lang() { return this.#fields.lang; }
    get body() { return this.#fields.body; }
    get tag() { return this.#fields.tag; }
    get icon() { return this.#fields.icon; }
    get silent() { return this.#fields.silent; }
    get requireInteraction() { return this.#fields.requireInteraction; }
    get data() { return this.#fields.data; }

    close() {
      if (open.has(this.#number)) close(this.#number);
    }

    // The handler of an "on" attribute, which listens from the first time it is set.
    static handler(notification, type) {
      return notification.#handlers[type] ?? null;
    }

    static setHandler(notification, type, handler) {
      if (!(type in notification.#handlers)) {
        apply(addEventListener, notification, [type, (event) => {
          const current = notification.#handlers[type];
          if (typeof current === 'function' && apply(current, notification, [event]) === false) event.preventDefault();
        }]);
      }
      notification.#handlers[type] = typeof handler === 'function' || typeof handler === 'object' ? handler : null;
    }
  }

  const { handler, setHandler } = Notification;
  delete Notification.handler;
  delete Notification.setHandler;
  for (const type of types) {
    defineProperty(Notification.prototype, `on${type}`, {
      get() { return handler(this, type); },
      set(value) { setHandler(this, type, value); },
      enumerable: true,
      configurable: true,
    });
  }
  defineProperty(Notification.prototype, Symbol.toStringTag, { value: 'Notification', configurable: true });
  defineProperty(window, 'Notification', { value: Notification, writable: true, configurable: true });
};

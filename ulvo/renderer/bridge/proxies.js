// The proxy that stands in for an object of the other engine.
//
// The language lets a proxy report a fixed property, or a closed set of properties, only if its target agrees. That
// target is the shadow: it starts empty and is given whatever has to be proved.
(function (end) {
  'use strict';

  const { Proxy, Reflect, Set, WeakSet, Symbol: { toStringTag }, create } = end.intrinsics;
  const { counterparts, descriptors, imports, request } = end;

  const proxies = new WeakSet();
  // A local subclass may give an instance private fields. They live on the proxy, so it must not be made anew.
  const subclassInstances = new Set();

  const isObject = (value) => (typeof value === 'object' && value !== null) || typeof value === 'function';

  class Handler {
    #id;
    #isPlainFunction;

    constructor(id) {
      this.#id = id;
    }

    get(shadow, key, receiver) {
      const reply = request('get', this.#id, key, receiver);
      if (reply.length === 1) return reply[0];
      // Only a real error is an "[object Error]" by itself.
      if (key === toStringTag && counterparts.isErrorPrototype(reply[1])) return 'Error';
      return Reflect.get(counterparts.inheritedFrom(reply[1]), key, receiver);
    }

    has(shadow, key) {
      const reply = request('has', this.#id, key);
      if (reply[0]) return true;
      Reflect.deleteProperty(shadow, key);
      return reply.length > 1 && key in counterparts.inheritedFrom(reply[1]);
    }

    set(shadow, key, value, receiver) {
      return request('set', this.#id, key, value, [receiver])[0];
    }

    apply(shadow, receiver, args) {
      return request('apply', this.#id, receiver, undefined, args)[0];
    }

    construct(shadow, args, newTarget) {
      if (end.isRemote(newTarget)) return request('construct', this.#id, newTarget, undefined, args)[0];

      // A local class extends the remote one. If at all possible the instance is local too, as its own methods expect.
      if ((this.#isPlainFunction ??= request('isPlainFunction', this.#id)[0])) {
        const instance = create(newTarget.prototype);
        const replacement = this.apply(shadow, instance, args);
        return isObject(replacement) ? replacement : instance;
      }
      const instance = request('construct', this.#id, newTarget, undefined, args)[0];
      subclassInstances.add(instance);
      return instance;
    }

    ownKeys(shadow) {
      if (!Reflect.isExtensible(shadow)) this.#describeAll(shadow, Reflect.ownKeys(shadow));
      return request('ownKeys', this.#id);
    }

    getOwnPropertyDescriptor(shadow, key) {
      const fields = request('getOwnPropertyDescriptor', this.#id, key);
      if (fields.length === 0) return void Reflect.deleteProperty(shadow, key);
      const descriptor = descriptors.unpack(fields);
      if (!descriptor.configurable) Reflect.defineProperty(shadow, key, descriptor);
      return descriptor;
    }

    defineProperty(shadow, key, descriptor) {
      const fields = descriptors.pack(descriptor);
      if (!request('defineProperty', this.#id, key, undefined, fields)[0]) return false;
      const { configurable, writable } = descriptors.unpack(fields);
      if (configurable === false || writable === false) this.getOwnPropertyDescriptor(shadow, key);
      return true;
    }

    deleteProperty(shadow, key) {
      return request('deleteProperty', this.#id, key)[0] && Reflect.deleteProperty(shadow, key);
    }

    getPrototypeOf() {
      return counterparts.unpackPrototype(request('getPrototypeOf', this.#id)[0]);
    }

    setPrototypeOf(shadow, prototype) {
      return request('setPrototypeOf', this.#id, counterparts.packPrototype(prototype))[0];
    }

    isExtensible(shadow) {
      if (request('isExtensible', this.#id)[0]) return true;
      this.#close(shadow);
      return false;
    }

    preventExtensions(shadow) {
      if (!request('preventExtensions', this.#id)[0]) return false;
      this.#close(shadow);
      return true;
    }

    // Brings these properties of the shadow up to date.
    #describeAll(shadow, keys) {
      for (let i = 0; i < keys.length; i++) {
        const descriptor = this.getOwnPropertyDescriptor(shadow, keys[i]);
        if (descriptor) Reflect.defineProperty(shadow, keys[i], descriptor);
      }
    }

    #close(shadow) {
      if (!Reflect.isExtensible(shadow)) return;
      this.#describeAll(shadow, Reflect.ownKeys(shadow));
      this.#describeAll(shadow, request('ownKeys', this.#id));
      Reflect.setPrototypeOf(shadow, this.getPrototypeOf());
      Reflect.preventExtensions(shadow);
    }
  }

  end.makeHandler = (id) => new Handler(id);
  end.makeProxy = function makeProxy(id, shadow) {
    const proxy = new Proxy(shadow, new Handler(id));
    end.prepareShadow?.(shadow, proxy);
    proxies.add(proxy);
    return proxy;
  };
  end.isProxy = (value) => proxies.has(value);
  // True for every stand-in, proxy or not.
  end.isRemote = (value) => imports.idOf(value) !== undefined;
});

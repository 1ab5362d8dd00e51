// Lets a page's script set "-webkit-app-region" on a style, by keeping it under the name of a custom property.
(() => {
  'use strict';

  const rename = (name) => (name === '-webkit-app-region' ? '--webkit-app-region' : name);
  const { prototype } = CSSStyleDeclaration;

  for (const method of ['getPropertyValue', 'setProperty', 'removeProperty']) {
    const original = prototype[method];
    prototype[method] = function (name, ...rest) {
      return original.call(this, rename(name), ...rest);
    };
  }
  for (const name of ['-webkit-app-region', 'webkitAppRegion', 'WebkitAppRegion']) {
    Object.defineProperty(prototype, name, {
      configurable: true,
      get() {
        return this.getPropertyValue('-webkit-app-region');
      },
      set(value) {
        this.setProperty('-webkit-app-region', value);
      },
    });
  }
})();

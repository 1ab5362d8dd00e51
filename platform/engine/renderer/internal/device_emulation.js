// Lets a document report an emulated screen. `emulated(n)` answers undefined
// while no device is emulated, or else the width (0), the height (1) or the
// scale factor (2). The real values stand while nothing is emulated.
(emulated) => {
  'use strict';
  const { defineProperty, getOwnPropertyDescriptor } = Object;
  const { apply } = Reflect;
  const override = (target, name, pick) => {
    const own = getOwnPropertyDescriptor(target, name);
    const native = own?.get;
    if (!native) return;
    defineProperty(target, name, {
      configurable: true,
      enumerable: own.enumerable,
      get: {
        [name]() {
          const value = emulated(pick);
          return value === undefined ? apply(native, this, []) : value;
        },
      }[name],
    });
  };
  const ScreenPrototype = Object.getPrototypeOf(screen);
  override(ScreenPrototype, 'width', 0);
  override(ScreenPrototype, 'height', 1);
  override(ScreenPrototype, 'availWidth', 0);
  override(ScreenPrototype, 'availHeight', 1);
  override(window, 'devicePixelRatio', 2);
}

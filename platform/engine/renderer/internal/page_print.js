// window.print(), in place of the engine's, which would print in the main process behind the renderer's back:
// `print()` asks the renderer to print this frame's page, and the call returns at once.
(print) => {
  'use strict';
  const replacement = { print() { print(); } }.print;
  Object.defineProperty(window, 'print', { value: replacement, writable: true, enumerable: true, configurable: true });
}

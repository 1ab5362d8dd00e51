// Runs before the document's own scripts, so that its listeners come first. `take(keyCode)` answers how the press
// behind a keydown was injected: 1 as a raw key down, which fires keydown but must not type, 2 as a character, which
// types but fires no keydown, or 0 not at all.
(take) => {
  'use strict';
  const { apply } = Reflect;
  const listen = EventTarget.prototype.addEventListener;
  const { preventDefault, stopImmediatePropagation } = Event.prototype;
  const getKeyCode = Object.getOwnPropertyDescriptor(KeyboardEvent.prototype, 'keyCode').get;
  const target = window;

  // The keypress of a raw key down follows its keydown at once.
  let swallowKeypress = false;
  const on = (type, listener) => apply(listen, target, [type, listener, true]);
  on('keydown', (event) => {
    const kind = take(apply(getKeyCode, event, []));
    swallowKeypress = kind === 1;
    if (kind === 2) apply(stopImmediatePropagation, event, []);
  });
  on('keypress', (event) => {
    if (!swallowKeypress) return;
    swallowKeypress = false;
    apply(stopImmediatePropagation, event, []);
    apply(preventDefault, event, []);
  });
  on('keyup', () => {
    swallowKeypress = false;
  });
}

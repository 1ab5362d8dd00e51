// Runs before the document's own scripts, so that its listeners come first. `take(keyCode)` answers how the press
// behind a keydown was injected: 1 as a raw key down, which fires keydown but must not type, 2 as a character, which
// types but fires no keydown, or 0 not at all.
(take) => {
  'use strict';
  const { apply } = Reflect;
  const listen = EventTarget.prototype.addEventListener;
  const { preventDefault, stopImmediatePropagation } = Event.prototype;
  const getter = (name) => Object.getOwnPropertyDescriptor(KeyboardEvent.prototype, name).get;
  const [getKeyCode, getCharCode, getCtrlKey, getAltKey, getMetaKey] =
    ['keyCode', 'charCode', 'ctrlKey', 'altKey', 'metaKey'].map(getter);
  const target = window;

  // The keypress of a raw key down follows its keydown at once.
  let swallowKeypress = false;
  const on = (type, listener) => apply(listen, target, [type, listener, true]);
  on('keydown', (event) => {
    const kind = take(apply(getKeyCode, event, []));
    swallowKeypress = kind === 1;
    if (kind === 2) apply(stopImmediatePropagation, event, []);
  });
  // Keeping a press from typing counts as handling it, and a handled press does not go on to the window's menu; so
  // only one that would type is kept from it.
  const types = (event) =>
    !apply(getCtrlKey, event, []) && !apply(getAltKey, event, []) && !apply(getMetaKey, event, []) &&
    (apply(getCharCode, event, []) >= 32 || apply(getCharCode, event, []) === 13);
  on('keypress', (event) => {
    if (!swallowKeypress) return;
    swallowKeypress = false;
    apply(stopImmediatePropagation, event, []);
    if (types(event)) apply(preventDefault, event, []);
  });
  on('keyup', () => {
    swallowKeypress = false;
  });
}

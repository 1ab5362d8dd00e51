// A colour input keeps the engine's chooser of its last click until the input loses the focus, even once that
// chooser's dialog has closed, and a click meanwhile opens nothing. So before a colour input that has the focus acts
// on a click, the focus leaves it and comes back, unseen by the page; the engine then ends the chooser that it kept.
(() => {
  'use strict';
  const { apply } = Reflect;
  const blur = HTMLElement.prototype.blur;
  const focus = HTMLElement.prototype.focus;
  const stopImmediatePropagation = Event.prototype.stopImmediatePropagation;
  const getType = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'type').get;
  const getRootNode = Node.prototype.getRootNode;
  const NativeInput = HTMLInputElement;

  let moving = false;
  const hide = (event) => {
    if (moving) apply(stopImmediatePropagation, event, []);
  };
  for (const name of ['blur', 'focusout', 'focus', 'focusin']) addEventListener(name, hide, true);

  addEventListener('click', (event) => {
    const input = event.target;
    if (!(input instanceof NativeInput) || apply(getType, input, []) !== 'color') return;
    if (apply(getRootNode, input, []).activeElement !== input) return;
    moving = true;
    try {
      apply(blur, input, []);
      apply(focus, input, [{ preventScroll: true }]);
    } finally {
      moving = false;
    }
  }, true);
})();

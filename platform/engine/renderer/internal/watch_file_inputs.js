(describe) => {
  'use strict';
  const report = (input) => {
    if (input?.localName === 'input' && input.type === 'file') describe(input.accept, input.webkitdirectory);
  };

  // Once before the page's listeners, which may stop the event, and once after them, for they may change the input.
  for (const capture of [true, false]) addEventListener('click', (event) => report(event.composedPath()[0]), capture);

  // The click of an input that is in no document never reaches the window.
  const { prototype } = HTMLInputElement;
  for (const name of ['click', 'showPicker']) {
    prototype[name] = new Proxy(prototype[name], {
      apply(method, input, args) {
        report(input);
        return Reflect.apply(method, input, args);
      },
    });
  }
};

// Reports the size that the document's content takes through `report(width, height)`, now and whenever it may have
// changed: when the view resizes, or the document mutates. So nothing runs while the document keeps still. Answers a
// function that stops it.
(report) => {
  'use strict';
  const root = document.documentElement;
  if (!root) return () => {};
  let last = '';
  let scheduled = false;
  // The body may fill the view whatever its content, as in quirks mode.
  const measure = () => {
    scheduled = false;
    const body = document.body;
    let height = root.getBoundingClientRect().height;
    if (body) {
      const range = document.createRange();
      range.selectNodeContents(body);
      const style = getComputedStyle(body);
      height = range.getBoundingClientRect().bottom + scrollY + parseFloat(style.paddingBottom) +
        parseFloat(style.marginBottom);
    }
    const size = `${root.scrollWidth} ${Math.ceil(height)}`;
    if (size === last) return;
    last = size;
    report(root.scrollWidth, Math.ceil(height));
  };
  const measureSoon = () => {
    if (scheduled) return;
    scheduled = true;
    requestAnimationFrame(measure);
  };
  const resizes = new ResizeObserver(measureSoon);
  resizes.observe(root);
  const mutations = new MutationObserver(measureSoon);
  mutations.observe(document, { childList: true, subtree: true, attributes: true, characterData: true });
  addEventListener('load', measureSoon);
  measure();
  return () => {
    resizes.disconnect();
    mutations.disconnect();
    removeEventListener('load', measureSoon);
  };
};

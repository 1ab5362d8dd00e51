// Reports the size that the document takes through `report(width, height)`, now and whenever it changes. A
// ResizeObserver says when, so nothing runs while the document keeps its size. Answers a function that stops it.
(report) => {
  'use strict';
  const root = document.documentElement;
  if (!root) return () => {};
  let last = '';
  const measure = () => {
    const width = root.scrollWidth;
    const height = Math.ceil(root.getBoundingClientRect().height);
    if (`${width} ${height}` === last) return;
    last = `${width} ${height}`;
    report(width, height);
  };
  const observer = new ResizeObserver(measure);
  observer.observe(root);
  return () => observer.disconnect();
};

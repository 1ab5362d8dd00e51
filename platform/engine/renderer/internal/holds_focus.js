// Whether this frame holds the page's focus itself, rather than in one of its own frames.
(() => {
  const active = document.activeElement;
  return document.hasFocus() && !(active instanceof HTMLIFrameElement || active instanceof HTMLFrameElement);
})()

// Whether this frame holds the page's focus itself, rather than in one of its own frames. A page that is not
// active has no focus as `hasFocus()` sees it, yet each document along the way still names its focused frame as
// its active element; that way is followed as far as the origins allow.
(() => {
  const isFrame = (element) => !!element && (element.localName === 'iframe' || element.localName === 'frame');
  if (isFrame(document.activeElement)) return false;
  if (document.hasFocus()) return true;
  try {
    for (let view = window; view !== view.parent; view = view.parent) {
      const owner = view.frameElement;
      if (!owner || owner.ownerDocument.activeElement !== owner) return false;
    }
    return true;
  } catch {
    return false;
  }
})()

// Answers, as JSON, a copy of the selection of this frame's document as
// HTML with the document's address, or null when nothing is selected.
(() => {
  const selection = getSelection();
  if (!selection || selection.isCollapsed || !selection.rangeCount) return 'null';
  const box = document.createElement('div');
  for (let i = 0; i < selection.rangeCount; i++) box.append(selection.getRangeAt(i).cloneContents());
  const styles = [...document.querySelectorAll('style, link[rel~="stylesheet"]')].map((node) => node.outerHTML).join('');
  return JSON.stringify({ html: `<!doctype html><head>${styles}</head><body>${box.innerHTML}`, baseURI: document.baseURI });
})()

// Whether text is selected in this frame's document.
(() => {
  const selection = getSelection();
  return !!selection && selection.rangeCount > 0 && !selection.isCollapsed;
})()

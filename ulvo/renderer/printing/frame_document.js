// Answers, as JSON, this frame's document as HTML with its address, for a view of its own to print: the engine
// prints only the page's main frame.
(() => {
  const { doctype } = document;
  const head = doctype ? new XMLSerializer().serializeToString(doctype) : '';
  return JSON.stringify({ html: head + document.documentElement.outerHTML, baseURI: document.baseURI });
})()

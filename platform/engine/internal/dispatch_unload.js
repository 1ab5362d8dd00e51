// The body of a function that runs in a script world of its own. It sends the event `type` to the page and its frames,
// and answers the text of the first objection, or else null.

function* reachableWindows(parent) {
  try {
    if (parent.document) yield parent;
  } catch {
    // A frame of another origin.
  }
  for (let i = 0; i < parent.length; i++) yield* reachableWindows(parent[i]);
}

function findObjection(target) {
  const event = target.document.createEvent('BeforeUnloadEvent');
  event.initEvent('beforeunload', false, true);
  target.dispatchEvent(event);
  return event.defaultPrevented || event.returnValue ? event.returnValue : null;
}

function unload(target) {
  for (const event of [new PageTransitionEvent('pagehide'), new Event('unload')]) {
    target.dispatchEvent(event);
    // WebKit sends both again when the view is destroyed.
    target.addEventListener(event.type, (again) => again.stopImmediatePropagation(), true);
  }
  return null;
}

const dispatch = { beforeunload: findObjection, unload, nothing: () => null }[type];
for (const target of [...reachableWindows(window)]) {
  const objection = dispatch(target);
  if (objection !== null) return objection;
}
return null;

// Connects Node.js with the page; ulvo/renderer/bridge is the mechanism. `page` is the page's end.
'use strict';

const bridge = process.binding('ulvo_renderer_bridge').connect({
  require,
  inspectProxy: (...args) => require('./inspect')(...args),
});

const { page } = bridge;
const { evaluate } = page;

// Evaluates a self-contained function anew in the page, and calls it with the page's end and `args`. It may run after
// the page's scripts, so it must keep to the rules in ulvo/renderer/bridge/intrinsics.js.
function runInPage(script, ...args) {
  return evaluate(`'use strict'; (${script})`, `<bridge>/${script.name}`)(page, ...args);
}

// Answers a function that runs `script` in the page the first time, and always gives its result.
function lazilyInPage(script) {
  let result;
  return () => (result ??= { ...runInPage(script) });
}

module.exports = { ...bridge, evaluate, lazilyInPage, runInPage };

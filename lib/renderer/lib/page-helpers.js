// What ../page/web-apis.js needs from Node.js.
'use strict';

const { lazilyInPage, parseFrames } = require('./bridge');

// The part of V8's call sites that a frame of the page's engine can answer.
function toCallSite({ name, url, line, column, text }) {
  const answers = {
    getFileName: url?.startsWith('file:') ? require('url').fileURLToPath(url) : url,
    getScriptNameOrSourceURL: url,
    getFunctionName: name || null,
    getLineNumber: line ? Number(line) : null,
    getColumnNumber: column ? Number(column) : null,
    isNative: url === '[native code]',
    isToplevel: true,
    isAsync: false,
    isConstructor: false,
    isEval: false,
    getEvalOrigin: undefined,
    getFunction: undefined,
    getThis: undefined,
    getMethodName: null,
    getTypeName: null,
    toString: text,
  };
  return Object.fromEntries(Object.entries(answers).map(([method, answer]) => [method, () => answer]));
}

const pageCopies = lazilyInPage(require('./copies'));

module.exports = {
  describe: (value) => require('util').inspect(value),
  copyIntoPage: (value) => pageCopies().copyDeep(value),
  toCallSites: (stack) => parseFrames(stack).map(toCallSite),
};

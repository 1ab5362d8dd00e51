// The page's module loader is Node.js's own, with its resolution, cache and hooks. Only the evaluation differs: the
// application's modules run in the page's engine, next to the DOM.
//
// `fs` is required only where it is used, because that loads streams and much else.
'use strict';

const Module = require('module');
const path = require('path');
const { fileURLToPath, pathToFileURL } = require('url');

const aliasModule = require('../../common/lib/alias-module');
const { evaluate, isRemote, page } = require('./bridge');
const adaptBuiltin = require('./builtin-modules');

const LIBRARY = path.resolve(__dirname, '../..') + path.sep;
const { parseJson } = page.intrinsics;

// Modules have Node.js's globals in scope, as in Node.js, whatever the page does with its own: without integration
// they go when the preload script has run, and a preload script may move them aside for a loader that would take the
// page for Node.js.
const scope = { process, Buffer, setImmediate, clearImmediate, global: page.window };

// A method, because the `arguments` of a function can be read through `caller` by whatever it calls.
const wrap = (source) => `(${Object.keys(scope)}) => ({ ''(exports, require, module, __filename, __dirname) {` +
  `${source.replace(/^#!/, '//')}\n}})['']`;

// A file's URL, rather than its path, is what the page's `import()` resolves from.
function compileInPage(source, filename) {
  try {
    const url = path.isAbsolute(filename) ? pathToFileURL(filename).href : filename;
    return evaluate(wrap(source), url)(...Object.values(scope));
  } catch (error) {
    if (error instanceof SyntaxError) error.stack = `${filename}:${error.line}\n${error}`;
    throw error;
  }
}

function makeRequire(owner) {
  const require = (request) => owner.require(request);
  const resolve = (request, options) => Module._resolveFilename(request, owner, false, options);
  resolve.paths = (request) => Module._resolveLookupPaths(request, owner);
  return Object.assign(require, { resolve, main: process.mainModule, extensions: Module._extensions, cache: Module._cache });
}

const { _compile: compileInNode } = Module.prototype;
Module.prototype._compile = function _compile(source, filename) {
  if (filename?.startsWith(LIBRARY)) return compileInNode.call(this, source, filename);
  const body = compileInPage(source, filename ?? '');
  if (!isRemote(this.exports)) this.exports = parseJson('{}');
  const { exports } = this;
  return Reflect.apply(body, exports, [exports, makeRequire(this), this, filename, path.dirname(filename ?? '')]);
};

Module._extensions['.json'] = (owner, filename) => {
  const text = require('fs').readFileSync(filename, 'utf8').replace(/^\uFEFF/, '');
  try {
    owner.exports = parseJson(text);
  } catch (error) {
    error.message = `${filename}: ${error.message}`;
    throw error;
  }
};

const { _load: load } = Module;
Module._load = function _load(request, parent, isMain) {
  const exports = load.call(this, request, parent, isMain);
  return parent?.filename?.startsWith(LIBRARY) ? exports : adaptBuiltin(request, exports);
};

aliasModule('vantorin', require.resolve('./vantorin'));

// Any other page counts as a file in the application's folder or archive, wherever the application was started from.
function findPageFile(url) {
  try {
    return fileURLToPath(url);
  } catch {
    const folder = process.argv.findLast((argument) => argument.startsWith('--app-path='))?.slice('--app-path='.length);
    return path.join(folder ?? process.cwd(), '[page]');
  }
}

// The module that the page's own scripts act as. It becomes `require.main`.
function createPageModule(url) {
  const filename = findPageFile(url);
  const pageModule = new Module(filename, null);
  const paths = Module._nodeModulePaths(pageModule.path);
  process.mainModule = Object.assign(pageModule, { id: '.', filename, paths, exports: parseJson('{}'), loaded: true });
  return pageModule;
}

module.exports = { createPageModule, makeRequire };

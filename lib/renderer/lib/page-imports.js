// ES modules in a page with integration. The page's engine loads them itself, by the web's rules, which already agree
// with Node.js's on relative paths and `file:` URLs, and keep one instance per URL. What they lack is Node.js's meaning
// of bare names, `#` imports and built-in modules, and that is what the page's import map gives it: for each folder
// that has a node_modules, what each package's name and subpaths lead to from inside that folder, and for each
// package, its `imports`. An import map cannot send a name elsewhere once the page has resolved it, so the map is made
// whole as Node.js starts in the page.
//
// A built-in module, or a CommonJS module that an import reaches, is given to the page as a small module that
// exports what `require` answers, as its default.
'use strict';

const fs = require('fs');
const Module = require('module');
const path = require('path');
const { fileURLToPath, pathToFileURL } = require('url');

const { page } = require('./bridge');
const { reportError } = require('./page-process');

const { formatOf, packageOf, resolve, resolveExport } = Module._importResolution;

// The page's modules of both kinds reach `require` through this key of its global object.
const LOADER = Symbol.for('vantorin.require');
// Stands for what a pattern of `exports` matches, to learn where the pattern leads.
const PROBE = 'vantorin-pattern-probe';

const folderURL = (folder) => pathToFileURL(path.join(folder, path.sep)).href;

// A module that exports `require(request)` as its default, and its members by the names given, which the build has
// checked. A URL loses line breaks, so it has none, and only what a URL would read otherwise is escaped.
function facade(request, names = []) {
  const members = names.length ? `export const{${names}}=m;` : '';
  const source = `const m=globalThis[Symbol.for('vantorin.require')](${JSON.stringify(request)});export default m;${members}`;
  return `data:text/javascript,${source.replace(/[%#\s]/g, encodeURIComponent)}`;
}

// Loading them all to learn their names would take longer than the rest of the page's start, so the build lists them.
let builtinExports;
function getBuiltinExports() {
  if (!builtinExports) {
    try {
      builtinExports = JSON.parse(fs.readFileSync(path.join(process.resourcesPath, 'builtin-exports.json'), 'utf8'));
    } catch {
      builtinExports = {};
    }
  }
  return builtinExports;
}

// What the page loads for a module that Node.js resolves to `url`, or nothing for one that it cannot import.
function target(url) {
  if (url?.startsWith('node:')) return facade(url, getBuiltinExports()[url.slice('node:'.length)]);
  switch (url && formatOf(url)) {
    case 'module':
      return url;
    case 'commonjs':
      return facade(fileURLToPath(url));
    default:
      return null;
  }
}

// Answers what `work` does, or nothing for what Node.js or the file system refuses.
function attempt(work) {
  try {
    return work();
  } catch {
    return null;
  }
}

// The folders in `folder`, as packages are, and whether each is a link.
function readFolders(folder) {
  if (!attempt(() => fs.statSync(folder, { throwIfNoEntry: false })?.isDirectory())) return [];
  return (attempt(() => fs.readdirSync(folder, { withFileTypes: true })) ?? [])
    .filter((entry) => !entry.name.startsWith('.') && (entry.isDirectory() || entry.isSymbolicLink()))
    .map((entry) => [entry.name, entry.isSymbolicLink()]);
}

class ImportMap {
  imports = {};
  scopes = {};
  folders = new Set();

  // Nearer folders come first, and keep what they give.
  add(scope, specifier, address) {
    if (address) (this.scopes[scope] ??= {})[specifier] ??= address;
  }

  // The packages of `folder`'s node_modules, for the modules inside `folder`.
  addFolder(folder) {
    const modules = path.join(folder, 'node_modules');
    if (this.folders.has(modules)) return;
    this.folders.add(modules);
    const packages = readFolders(modules).flatMap(([name, isLink]) => (name.startsWith('@') ?
      readFolders(path.join(modules, name)).map(([inner, isInnerLink]) => [`${name}/${inner}`, isInnerLink]) :
      [[name, isLink]]));
    if (packages.length === 0) return;
    // Node.js gives modules their real paths, and looks up from those.
    const realModules = attempt(() => fs.realpathSync(modules)) ?? modules;
    for (const [name, isLink] of packages) {
      const real = isLink ? attempt(() => fs.realpathSync(path.join(modules, name))) : path.join(realModules, name);
      this.addPackage(folder, name, real ?? path.join(modules, name));
    }
  }

  // The package `name` in the node_modules of `from`, whose real path is `folder`.
  addPackage(from, name, folder) {
    const scope = folderURL(from);
    const manifestURL = `${folderURL(folder)}package.json`;
    // Node.js reads the nearest package.json, which for a package without one is another's, and refuses a package
    // whose own does not parse.
    const nearest = attempt(() => packageOf(manifestURL));
    if (!nearest) return;
    const manifest = nearest.pjsonPath === path.join(folder, 'package.json') ? nearest : {};
    const { exports } = manifest;
    if (exports === undefined) {
      // Without `exports`, a package that knows nothing of ES modules is CommonJS, and `require` finds its main
      // module when it is first imported: asking Node.js where each package leads takes longest.
      const isCommonJs = manifest.type !== 'module' && !`${manifest.main}`.endsWith('.mjs');
      this.add(scope, name, isCommonJs ? facade(folder) : target(attempt(() => resolve(name, scope))));
      this.add(scope, `${name}/`, folderURL(folder));
    } else {
      this.addExports(scope, name, manifestURL, exports);
    }
    this.addImports(folder, manifestURL, manifest);
    if (folder === path.join(from, 'node_modules', name)) this.addFolder(folder);
    else this.addFoldersAbove(folder);
  }

  addExports(scope, name, manifestURL, exports) {
    const isSubpaths = typeof exports === 'object' && exports !== null && Object.keys(exports)[0]?.startsWith('.');
    for (const key of isSubpaths ? Object.keys(exports) : ['.']) {
      const specifier = `${name}${key.slice(1)}`;
      if (!key.includes('*')) {
        this.add(scope, specifier, target(attempt(() => resolveExport(manifestURL, key))));
        continue;
      }
      // An import map knows prefixes only, such as "./lib/*" leading to "./src/*".
      const probe = key.endsWith('/*') && attempt(() => resolveExport(manifestURL, key.replace('*', PROBE)));
      if (probe?.endsWith(`/${PROBE}`)) this.add(scope, specifier.slice(0, -1), probe.slice(0, -PROBE.length));
    }
  }

  addImports(folder, manifestURL, manifest) {
    const { imports } = manifest;
    if (typeof imports !== 'object' || imports === null) return;
    for (const key of Object.keys(imports).filter((key) => !key.includes('*'))) {
      this.add(folderURL(folder), key, target(attempt(() => resolve(key, manifestURL))));
    }
  }

  // Node.js's lookup from `folder`: the node_modules of each folder above it.
  addFoldersAbove(folder) {
    for (let dir = folder; ; dir = path.dirname(dir)) {
      if (path.basename(dir) !== 'node_modules') this.addFolder(dir);
      if (path.dirname(dir) === dir) break;
    }
  }

  // What the page's own scripts see from `folder`: the packages above it, and the `imports` of its package.
  addPage(folder) {
    this.addFoldersAbove(folder);
    const manifest = attempt(() => packageOf(pathToFileURL(path.join(folder, 'page')).href));
    if (manifest?.exists) {
      this.addImports(path.dirname(manifest.pjsonPath), pathToFileURL(manifest.pjsonPath).href, manifest);
    }
  }

  addBuiltins() {
    for (const [name, names] of Object.entries(getBuiltinExports())) {
      const url = facade(`node:${name}`, names);
      this.imports[name] = url;
      this.imports[`node:${name}`] = url;
    }
  }
}

// The page's scripts may have run before this, and changed what it calls.
function registerImportMap(document, text) {
  try {
    const script = document.createElement('script');
    script.type = 'importmap';
    script.textContent = text;
    // The map stays the document's once the element has been connected.
    document.documentElement.append(script);
    script.remove();
  } catch (error) {
    reportError(error);
  }
}

// Gives the page Node.js's resolution for imports, as the page module `pageModule` sees it.
module.exports = function setUpImports(pageModule) {
  const map = new ImportMap();
  map.addBuiltins();
  // A page that is no file may not load files as modules.
  if (page.host.url.startsWith('file:')) map.addPage(pageModule.path);
  const text = JSON.stringify({ imports: map.imports, scopes: map.scopes });
  Object.defineProperty(page.window, LOADER, { value: (request) => pageModule.require(request) });

  const { document } = page.window;
  if (document.documentElement) return registerImportMap(document, text);
  // A preload script runs before the document has an element; the page's first script comes after this.
  const observer = new page.window.MutationObserver(() => {
    if (!document.documentElement) return;
    observer.disconnect();
    registerImportMap(document, text);
  });
  observer.observe(document, { childList: true });
};

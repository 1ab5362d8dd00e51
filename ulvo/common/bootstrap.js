// Runs before any other script in every environment, worker threads included.
'use strict';

const { whenLoaded, replace } = require('internal/ulvo/patching');

const PRELOAD_OPTION = `--require=${module.id}`;

replace(process, 'binding', (previous) => (name) =>
  `${name}`.startsWith('ulvo_') ? process._linkedBinding(name) : previous(name));

process.binding('ulvo_common_zarn').initZarnSupport(process, require);

// A require makes a built-in module's ES module facade only once an import has asked for it. Making it reads every
// export: for fs, that would load the modules behind its getters (its promises and streams, some thirty modules) with
// the first require, whether or not anybody uses them. An import makes the facade itself, and every require still
// brings a facade that exists up to date.
{
  const { BuiltinModule } = require('internal/bootstrap/realm');
  BuiltinModule.prototype.compileForPublicLoader = function () {
    if (!BuiltinModule.canBeRequiredByUsers(this.id)) throw new Error(`Should not compile ${this.id} for public use`);
    this.compileForInternalLoader();
    this.exportKeys ??= this.id.startsWith('internal/') ? [] : Object.keys(this.exports);
    this.syncExports();
    return this.exports;
  };
}

// The debugger's end of a session with the main script.
const nodeDebugger = process.binding('ulvo_browser_node_debugger');
if (nodeDebugger.isRunning() && require('worker_threads').isMainThread) {
  const { Worker } = require('worker_threads');
  new Worker(nodeDebugger.relaySource(), { eval: true }).unref();
}

// Without the variable, the child would be the application over again.
whenLoaded('child_process', (childProcess) => {
  replace(childProcess, 'fork', (previous) => (modulePath, args, options) => {
    if (args != null && typeof args === 'object' && !Array.isArray(args)) [args, options] = [[], args];
    if (options != null) require('internal/validators').validateObject(options, 'options');
    const env = { __proto__: options?.env ?? process.env };
    Object.defineProperty(env, 'VANTORIN_RUN_AS_NODE', { value: '1', enumerable: true });
    return previous(modulePath, args, { ...options, env });
  });
});

// A worker inherits the option that loads this script, unless it is given options or an environment of its own.
const workerBinding = internalBinding('worker');
const { Worker } = workerBinding;
workerBinding.Worker = function (url, env, execArgv, ...rest) {
  return new Worker(url, env, env || execArgv ? [PRELOAD_OPTION, ...(execArgv ?? [])] : execArgv, ...rest);
};
process.execArgv = process.execArgv.filter((option) => option !== PRELOAD_OPTION);

// A page's engine loads ES modules by the web's rules, and the script library teaches it those of Node.js: where an
// import leads, with the conditions of an import, and what kind of module it reaches (lib/renderer/lib/page-imports.js).
const IMPORT_CONDITIONS = ['node', 'import'];
const esmResolution = () => require('internal/modules/esm/resolve');
Object.defineProperty(require('module'), '_importResolution', {
  value: Object.freeze({
    resolve: (specifier, parentURL) => esmResolution().defaultResolve(specifier, { parentURL, conditions: IMPORT_CONDITIONS }).url,
    // The package.json that holds `url`, as Node.js reads it once.
    packageOf: (url) => esmResolution().getPackageScopeConfig(url),
    // Where a subpath of a package's `exports` leads, without looking for the file.
    resolveExport: (manifestURL, subpath) => {
      const { getPackageScopeConfig, packageExportsResolve } = esmResolution();
      const manifest = getPackageScopeConfig(manifestURL);
      return packageExportsResolve(new URL(manifestURL), subpath, manifest, manifestURL, new Set(IMPORT_CONDITIONS)).href;
    },
    formatOf: (url) => require('internal/modules/esm/get_format').defaultGetFormatWithoutErrors(new URL(url)),
  }),
});

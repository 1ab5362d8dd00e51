// Runs before any other script in every environment, worker threads included.
'use strict';

const { whenLoaded, replace } = require('internal/ulvo/patching');

const PRELOAD_OPTION = `--require=${module.id}`;

replace(process, 'binding', (previous) => (name) =>
  `${name}`.startsWith('ulvo_') ? process._linkedBinding(name) : previous(name));

process.binding('ulvo_common_zarn').initZarnSupport(process, require);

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

// The archive support: makes Node.js treat "/opt/app.zarn/lib/main.js" as a file inside the archive "/opt/app.zarn".
// Loading this module sets up what an environment has only once, and `wrapFsWithZarn` changes the `fs` it is given.
'use strict';

const { promisify } = require('internal/util');
const { replace, whenLoaded } = require('internal/ulvo/patching');
const { splitPath } = require('internal/ulvo/zarn/member');
const { getPathToOpen, getReadOptions, queries, readMember, readMemberSync } = require('internal/ulvo/zarn/operations');
const { MODE } = require('internal/ulvo/zarn/stats');

// The calling conventions. Each turns `answer(member, ...rest)` into the function that callers expect.
const sync = (answer) => answer;
const withPromise = (answer) => async (member, ...rest) => answer(member, ...rest);
const withCallback = (answer) => (member, ...rest) => {
  const callback = takeCallback(rest, () => answer(member, ...rest));
  try {
    const result = answer(member, ...rest);
    process.nextTick(callback, null, ...(result === undefined ? [] : [result]));
  } catch (error) {
    process.nextTick(callback, error);
  }
};

// Without a callback to report to, the error of `attempt` is thrown, if it has one.
function takeCallback(args, attempt) {
  if (typeof args.at(-1) === 'function') return args.pop();
  attempt();
  return require('internal/validators').validateFunction(args.at(-1), 'cb');
}

// Has `answer(member, ...rest)` take the calls whose path leads into an archive.
function serve(object, name, answer) {
  replace(object, name, (previous) => function (...args) {
    const member = splitPath(args[0]);
    return member ? answer(member, ...args.slice(1)) : Reflect.apply(previous, this, args);
  });
}

// The ways to report an error that arises before the previous function is called.
function throwError(error) {
  throw error;
}

function rejectWithError(error) {
  return Promise.reject(error);
}

function passErrorToCallback(error, args) {
  if (typeof args.at(-1) !== 'function') throw error;
  process.nextTick(args.at(-1), error);
}

// For a function that needs real files: `rewrite(args)` puts their paths in place of those of members.
function redirect(object, name, report, rewrite) {
  replace(object, name, (previous) => function (...args) {
    try {
      rewrite(args);
    } catch (error) {
      return report(error, args);
    }
    return Reflect.apply(previous, this, args);
  });
}

function rewritePath(args, index, getRealPath = (member) => member.get('copyFileOut')) {
  const member = splitPath(args[index]);
  if (member) args[index] = getRealPath(member);
}

function rewriteOpen(args) {
  rewritePath(args, 0, (member) => getPathToOpen(member, typeof args[1] === 'function' ? 'r' : args[1]));
}

function rewriteCopyFile(args) {
  rewritePath(args, 0, (member) => (member.isArchiveFile ? member.path : member.get('copyFileOut')));
  rewritePath(args, 1, (member) => getPathToOpen(member, 'w'));
}

function rewriteExecFile(args) {
  // For a shell, the first argument is a command line and no path.
  if (!args.some((options) => options?.shell)) rewritePath(args, 0);
}

// Whoever copies a folder out of an archive gives the copy its mode. That is a file's, and would lock everybody out.
function rewriteChmod(args) {
  if (args[1] === MODE && require('fs').statSyncNoException(args[0]).isDirectory?.()) args[1] = 0o755;
}

// These walk a real tree, to which an archive has to be a file like any other.
const isOutsideArchives = (path) => splitPath(path)?.isArchiveFile ?? true;
const TREE_WALKERS = {
  cp: isOutsideArchives,
  readdir: (path, options) => options?.recursive && !options.withFileTypes && !splitPath(path),
  rm: () => true,
  rmdir: (path, options) => options?.recursive,
};

function wrapFunctions(object, { suffix = '', convention, report, getOriginal }) {
  for (const [name, answer] of Object.entries(queries)) serve(object, name + suffix, convention(answer));
  redirect(object, `open${suffix}`, report, rewriteOpen);
  redirect(object, `copyFile${suffix}`, report, rewriteCopyFile);
  redirect(object, `chmod${suffix}`, report, rewriteChmod);
  for (const [name, walksRealTree] of Object.entries(TREE_WALKERS)) {
    replace(object, name + suffix, (previous) => (...args) =>
      (walksRealTree(...args) ? getOriginal()[name + suffix] : previous)(...args));
  }
}

function wrapFsWithZarn(fs) {
  const getOriginal = () => require('original-fs');
  wrapFunctions(fs, { suffix: 'Sync', convention: sync, report: throwError, getOriginal });
  wrapFunctions(fs, { convention: withCallback, report: passErrorToCallback, getOriginal });
  serve(fs.realpathSync, 'native', queries.realpath);
  serve(fs.realpath, 'native', withCallback(queries.realpath));

  serve(fs, 'readFileSync', readMemberSync);
  serve(fs, 'readFile', (member, ...rest) => {
    const callback = takeCallback(rest, () => member.get('getFileInfo'));
    readMember(member, getReadOptions(rest[0])).then(
      (contents) => process.nextTick(callback, null, contents),
      (error) => process.nextTick(callback, error));
  });

  const exists = (member) => member.find('stat') !== false;
  serve(fs, 'existsSync', exists);
  serve(fs, 'exists', (member, callback) => process.nextTick(callback, exists(member)));

  fs.statSyncNoException = (path) => {
    try {
      return fs.statSync(path);
    } catch {
      return false;
    }
  };
}

whenLoaded('internal/fs/promises', ({ exports: promises }) => {
  const getOriginal = () => require('original-fs').promises;
  wrapFunctions(promises, { convention: withPromise, report: rejectWithError, getOriginal });
  serve(promises, 'readFile', async (member, options) => readMember(member, getReadOptions(options)));
  // These two do not go through the public `open`.
  for (const name of ['appendFile', 'writeFile']) {
    redirect(promises, name, rejectWithError, (args) => rewritePath(args, 0, (member) => getPathToOpen(member, 'w')));
  }
});

whenLoaded('child_process', (childProcess) => {
  redirect(childProcess, 'execFile', passErrorToCallback, rewriteExecFile);
  redirect(childProcess.execFile, promisify.custom, rejectWithError, rewriteExecFile);
  redirect(childProcess, 'execFileSync', throwError, rewriteExecFile);
});

// Which is also how the loader's handler of ".node" files gets at an addon.
redirect(process, 'dlopen', throwError, (args) => rewritePath(args, 1));

require('internal/ulvo/zarn/module_loader').wrapModuleLoaders();

module.exports = { wrapFsWithZarn };

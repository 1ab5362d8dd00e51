// The module loaders read sources through `fs`, but probe for files and read "package.json" through the file binding.
'use strict';

const { createPrivateRequire, interceptLoad } = require('internal/ulvo/patching');
const { splitPath } = require('internal/ulvo/zarn/member');
const { readMemberSync } = require('internal/ulvo/zarn/operations');

const [FILE, DIRECTORY, MISSING] = [0, 1, -34];

const binding = internalBinding('fs');
const { internalModuleReadJSON, internalModuleStat } = binding;
const originalBinding = { __proto__: binding, internalModuleReadJSON, internalModuleStat };

function probe(path, isDirectory = (stats) => stats.isDirectory) {
  const member = splitPath(path);
  if (!member) return internalModuleStat(path);
  const stats = member.find('stat');
  if (!stats) return MISSING;
  return isDirectory(stats, member) ? DIRECTORY : FILE;
}

// Packages are often reached through a link, which the binding's probe calls a file.
function probeThroughLinks(path) {
  return probe(path, (stats, member) => stats.isDirectory || (stats.isLink && member.find('readdir')));
}

function readJson(path) {
  const member = splitPath(path);
  if (!member) return internalModuleReadJSON(path);
  return member.find('getFileInfo') ? [readMemberSync(member, 'utf8').replace(/^\uFEFF/, ''), true] : [];
}

function wrapModuleLoaders() {
  Object.assign(binding, { internalModuleReadJSON: readJson, internalModuleStat: (path) => probe(path) });

  // Modules take these functions as they load. The ES module resolver has yet to.
  interceptLoad('internal/modules/esm/resolve', (load) => {
    const plainProbe = binding.internalModuleStat;
    binding.internalModuleStat = probeThroughLinks;
    load();
    binding.internalModuleStat = plainProbe;
  });

  // The reader and the CommonJS loader already have.
  const readerId = 'internal/modules/package_json_reader';
  const reader = Object.assign(require(readerId), createPrivateRequire((id) => id === readerId, binding)(readerId));
  const { Module } = require('internal/modules/cjs/loader');
  const { _stat: cachedStat } = Module;
  const { emitWarning } = process;
  process.emitWarning = () => {}; // The two setters warn that they are experimental.
  Module._stat = (path) => (splitPath(path) ? probeThroughLinks(path) : cachedStat(path));
  Module._readPackage = reader.readPackage;
  process.emitWarning = emitWarning;
}

module.exports = { originalBinding, wrapModuleLoaders };

// The module loaders read sources through `fs`, but probe for files and read "package.json" through the file binding.
'use strict';

const { createPrivateRequire, interceptLoad } = require('internal/ulvo/patching');
const { splitPath } = require('internal/ulvo/zarn/member');
const { readMemberSync } = require('internal/ulvo/zarn/operations');

const [FILE, DIRECTORY, MISSING] = [0, 1, -34];

const binding = internalBinding('fs');
const { internalModuleReadJSON, internalModuleStat } = binding;
const originalBinding = { __proto__: binding, internalModuleReadJSON, internalModuleStat };

function probe(member) {
  const stats = member.find('stat');
  if (!stats) return MISSING;
  return stats.isDirectory ? DIRECTORY : FILE;
}

// Packages are often reached through a link, which the binding's probe calls a file.
function probeThroughLinks(member) {
  const stats = member.find('stat');
  if (!stats) return MISSING;
  return stats.isDirectory || (stats.isLink && member.find('readdir')) ? DIRECTORY : FILE;
}

function readJson(member) {
  return member.find('getFileInfo') ? [readMemberSync(member, 'utf8').replace(/^\uFEFF/, ''), true] : [];
}

const either = (forMembers, forOtherPaths) => (path) => {
  const member = splitPath(path);
  return member ? forMembers(member) : forOtherPaths(path);
};

function wrapModuleLoaders() {
  binding.internalModuleReadJSON = either(readJson, internalModuleReadJSON);
  binding.internalModuleStat = either(probe, internalModuleStat);

  // Modules take these functions as they load. The ES module resolver has yet to.
  interceptLoad('internal/modules/esm/resolve', (load) => {
    const plainProbe = binding.internalModuleStat;
    binding.internalModuleStat = either(probeThroughLinks, internalModuleStat);
    load();
    binding.internalModuleStat = plainProbe;
  });

  // The reader and the CommonJS loader already have.
  const readerId = 'internal/modules/package_json_reader';
  const reader = Object.assign(require(readerId), createPrivateRequire((id) => id === readerId, binding)(readerId));
  const { Module } = require('internal/modules/cjs/loader');
  const { emitWarning } = process;
  process.emitWarning = () => {}; // The two setters warn that they are experimental.
  Module._stat = either(probeThroughLinks, Module._stat);
  Module._readPackage = reader.readPackage;
  process.emitWarning = emitWarning;
}

module.exports = { originalBinding, wrapModuleLoaders };

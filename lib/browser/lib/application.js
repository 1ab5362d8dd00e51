// Finds the application and reads its package.json.
'use strict';

const fs = require('fs');
const originalFs = require('original-fs');
const path = require('path');

// An archive counts, if its header can be read.
function isFolder(file) {
  try {
    return fs.statSync(file).isDirectory();
  } catch {
    return false;
  }
}

// A bundled application wins, so that a shipped product cannot be made to run another.
function findFolder() {
  const bundled = ['app.zarn', 'app'].map((name) => path.join(process.resourcesPath, name));
  const folder = bundled.find(originalFs.existsSync) ?? process.argv.slice(2).find((arg) => !arg.startsWith('-'));
  if (!folder) throw new Error(`No application was named, and there is none in ${process.resourcesPath}.`);
  if (!originalFs.existsSync(folder)) throw new Error(`There is no application at ${path.resolve(folder)}.`);
  if (!isFolder(folder)) throw new Error(`${path.resolve(folder)} is neither a folder nor an intact archive.`);
  return path.resolve(folder);
}

function readManifest(folder) {
  const file = path.join(folder, 'package.json');
  try {
    const manifest = JSON.parse(fs.readFileSync(file, 'utf8').replace(/^\uFEFF/, ''));
    if (manifest?.constructor !== Object) throw new Error('It must hold an object.');
    for (const key of ['name', 'version', 'main']) {
      if (typeof (manifest[key] ?? '') !== 'string') throw new Error(`"${key}" must be a string.`);
    }
    return manifest;
  } catch (error) {
    throw new Error(`Cannot read ${file}: ${error.message}`);
  }
}

function resolveMain(folder, main) {
  const file = path.resolve(folder, main);
  try {
    return require.resolve(file);
  } catch {
    throw new Error(`Cannot find the main script ${file}.`);
  }
}

// Answers `{folder, name, version, main}`, or throws an error whose message is meant for the user.
module.exports = function findApplication() {
  const folder = findFolder();
  const { name, version, main } = readManifest(folder);
  return { folder, name: name ?? '', version: version ?? '', main: resolveMain(folder, main || 'index.js') };
};

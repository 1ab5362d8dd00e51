// A path inside an archive, and what the archive knows about it.
'use strict';

const { isAbsolute, normalize, resolve } = require('path');
const { toPathIfFileURL } = require('internal/url');
const { isUint8Array } = require('internal/util/types');
const { Buffer } = require('buffer');

const EXTENSION = '.zarn';

// By absolute path. They are closed with the environment, and so can be read from "exit" listeners.
const archives = new Map();
// Overwritten, but there may be reads in progress and copies in use.
const retiredArchives = [];

function getOrCreateArchive(path) {
  const key = isAbsolute(path) ? path : resolve(path);
  let archive = archives.get(key);
  if (!archive) {
    archive = process._linkedBinding('ulvo_common_zarn').createArchive(key);
    if (archive) archives.set(key, archive);
  }
  return archive;
}

class Member {
  constructor(path, archivePath, innerPath) {
    this.path = path;
    this.archivePath = archivePath;
    this.innerPath = innerPath;
  }

  // Whether the path is that of the archive file, which passes for its root folder.
  get isArchiveFile() {
    return this.path === this.archivePath;
  }

  child(path) {
    if (!path) return this;
    // An archive's empty component names its root, so none may arise here.
    const innerPath = this.innerPath ? `${this.innerPath}/${path}` : path;
    return new Member(`${this.path}/${path}`, this.archivePath, innerPath);
  }

  // Answers the result of an archive's method, which is false if the member or the archive is missing.
  find(method) {
    const archive = getOrCreateArchive(this.archivePath);
    return archive && archive[method](this.innerPath);
  }

  // The same, but it throws in place of answering false.
  get(method) {
    const archive = getOrCreateArchive(this.archivePath);
    if (!archive) throw this.invalidArchiveError();
    const result = archive[method](this.innerPath);
    if (result === false) throw this.notFoundError();
    return result;
  }

  // Makes the next use read the archive's header again.
  forgetArchive() {
    const file = resolve(this.archivePath);
    for (const [key, archive] of archives) {
      if (resolve(key) !== file) continue;
      archives.delete(key);
      retiredArchives.push(archive);
    }
  }

  invalidArchiveError() {
    return new Error(`Invalid package ${this.archivePath}`);
  }

  notFoundError() {
    return this.error('ENOENT', 'not found');
  }

  error(code, problem) {
    const error = new Error(`${code}, ${this.innerPath} ${problem} in ${this.archivePath}`);
    return Object.assign(error, { code, errno: -internalBinding('constants').os.errno[code] });
  }
}

// Most paths are the loader's, and normal already.
function normalizeQuickly(path) {
  return /\/[./]|^\./.test(path) ? normalize(path) : path;
}

// Answers the Member that an argument of a file function names, or null if that is no path into an archive.
function splitPath(argument) {
  if (process.noZarn) return null;
  const path = typeof argument === 'string' ? argument : toPathString(argument);
  if (!path.includes(EXTENSION) || path.includes('\0')) return null;
  if (path.endsWith(EXTENSION)) return new Member(path, path, '');

  const normal = normalizeQuickly(path);
  const index = normal.lastIndexOf(`${EXTENSION}/`);
  if (index === -1) return null;
  const end = index + EXTENSION.length;
  // A folder's path may end in separators, which in an archive would name its root.
  return new Member(path, normal.slice(0, end), normal.slice(end + 1).replace(/\/+$/, ''));
}

// What is no path is left for Node.js to complain about.
function toPathString(argument) {
  if (isUint8Array(argument)) return Buffer.from(argument).toString();
  try {
    const path = toPathIfFileURL(argument);
    return typeof path === 'string' ? path : '';
  } catch {
    return '';
  }
}

module.exports = { normalizeQuickly, splitPath };

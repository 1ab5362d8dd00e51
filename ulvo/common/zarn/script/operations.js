// What the file functions do for a member of an archive. wrap_fs.js gives each its three calling conventions.
'use strict';

const { Buffer } = require('buffer');
const { dirname, join, relative } = require('path');
const { AbortError } = require('internal/errors');
const { Dirent, getOptions, getValidMode, realpathCacheKey, stringToFlags } = require('internal/fs/utils');
const { normalizeQuickly } = require('internal/ulvo/zarn/member');
const { zarnStatsToFsStats } = require('internal/ulvo/zarn/stats');
// Taken before they are wrapped.
const { accessSync, constants, read, readFile, readFileSync, readSync, realpathSync } = require('fs');

const { O_RDWR, O_TRUNC, O_WRONLY, UV_DIRENT_DIR, UV_DIRENT_FILE, UV_DIRENT_LINK, W_OK, X_OK } = constants;

function encodeName(name, { encoding }) {
  if (!encoding || encoding === 'utf8') return name;
  return encoding === 'buffer' ? Buffer.from(name) : Buffer.from(name).toString(encoding);
}

function decode(bytes, { encoding }) {
  return encoding ? bytes.toString(encoding) : bytes;
}

function getReadOptions(options) {
  if (options && typeof options !== 'string' && typeof options !== 'object') throw new TypeError('Bad arguments');
  return getOptions(options || undefined);
}

function refuseWriting(member) {
  if (!member.find('getFileInfo').unpacked) throw member.error('EACCES', 'cannot be written');
}

// The entries of a folder, each with its path from that folder.
function* walk(member, recursive, prefix = '') {
  for (const name of member.child(prefix).get('readdir')) {
    const path = prefix ? `${prefix}/${name}` : name;
    const { isDirectory, isLink } = member.child(path).find('stat');
    yield { name, path, type: isDirectory ? UV_DIRENT_DIR : isLink ? UV_DIRENT_LINK : UV_DIRENT_FILE };
    // In a damaged archive, a name that is empty or has separators could lead in circles.
    if (recursive && isDirectory && /^[^/\\]+$/.test(name)) yield* walk(member, recursive, path);
  }
}

function lstat(member, options) {
  if (options?.throwIfNoEntry === false && !member.find('stat')) return undefined;
  return zarnStatsToFsStats(member.get('stat'), options?.bigint);
}

function readdir(member, options) {
  options = getOptions(options);
  if (!options.recursive && !options.withFileTypes) {
    return member.get('readdir').map((name) => encodeName(name, options));
  }
  return Array.from(walk(member, options.recursive), ({ name, path, type }) => {
    if (!options.withFileTypes) return encodeName(path, options);
    const parent = path === name ? member.path : join(member.path, dirname(path));
    return new Dirent(encodeName(name, options), type, parent, parent);
  });
}

function opendir(member, options) {
  const { Dir } = require('internal/ulvo/zarn/dir');
  return new Dir(member.path, readdir(member, { ...getOptions(options), withFileTypes: true }));
}

function realpath(member, options) {
  options = getOptions(options);
  const innerPath = member.get('realpath');
  // The loaders pass a cache of real paths, and ask once for every module.
  const cache = options[realpathCacheKey];
  const archivePath = cache?.get(member.archivePath) ?? realpathSync(member.archivePath, { [realpathCacheKey]: cache });
  return encodeName(normalizeQuickly(innerPath ? `${archivePath}/${innerPath}` : archivePath), options);
}

function readlink(member, options) {
  if (!member.get('stat').isLink) throw member.error('EINVAL', 'is not a link');
  const target = relative(dirname(`/${member.innerPath}`), `/${member.get('realpath')}`);
  return encodeName(target || '.', getOptions(options));
}

function access(member, mode) {
  mode = getValidMode(mode, 'access');
  member.get('stat');
  if (mode & W_OK) {
    if (member.isArchiveFile) return accessSync(member.path, mode);
    refuseWriting(member);
  }
  if (mode & (W_OK | X_OK) && member.find('getFileInfo')) accessSync(member.get('copyFileOut'), mode);
}

// One positional read on the archive's own descriptor.
function readMemberSync(member, options) {
  const { size, offset, unpacked } = member.get('getFileInfo');
  if (unpacked) return readFileSync(member.get('copyFileOut'), options);
  options = getReadOptions(options);
  const bytes = Buffer.allocUnsafe(size);
  if (size > 0 && (!Number.isSafeInteger(offset) || readSync(member.get('getFd'), bytes, 0, size, offset) < size)) {
    throw member.invalidArchiveError();
  }
  return decode(bytes, options);
}

async function readMember(member, options) {
  const { size, offset, unpacked } = member.get('getFileInfo');
  const { promisify } = require('internal/util');
  if (unpacked) return promisify(readFile)(member.get('copyFileOut'), options);
  const bytes = Buffer.allocUnsafe(size);
  if (size > 0) {
    if (!Number.isSafeInteger(offset)) throw member.invalidArchiveError();
    const { bytesRead } = await promisify(read)(member.get('getFd'), bytes, 0, size, offset);
    if (bytesRead < size) throw member.invalidArchiveError();
  }
  if (options.signal?.aborted) throw new AbortError(undefined, { cause: options.signal.reason });
  return decode(bytes, options);
}

// The real file to open in place of `member`.
function getPathToOpen(member, flags) {
  if (stringToFlags(flags) & (O_WRONLY | O_RDWR | O_TRUNC)) {
    if (member.isArchiveFile) {
      member.forgetArchive();
      return member.path;
    }
    member.get('stat');
    refuseWriting(member);
  }
  return member.get('copyFileOut');
}

module.exports = {
  queries: { access, lstat, opendir, readdir, readlink, realpath, stat: lstat },
  getPathToOpen,
  getReadOptions,
  readMember,
  readMemberSync,
};

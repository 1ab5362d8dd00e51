// The status of a member, of which an archive records only the kind and the size.
'use strict';

const { BigIntStats, Stats } = require('internal/fs/utils');

const MODE = 0o100644;
const BLOCK_SIZE = 4096;
const fakeTime = Date.now();
let lastInode = 0;

function zarnStatsToFsStats({ size, isFile, isDirectory, isLink }, bigint) {
  const [dev, nlink, rdev, blocks] = [1, 1, 0, Math.ceil(size / 512)];
  const fields = [dev, MODE, nlink, process.getuid(), process.getgid(), rdev, BLOCK_SIZE, ++lastInode, size, blocks];
  const stats = bigint
    ? new BigIntStats(...fields.map(BigInt), ...Array(4).fill(BigInt(fakeTime) * 1_000_000n))
    : new Stats(...fields, ...Array(4).fill(fakeTime));

  // The inherited ones go by the mode, which is that of a file for every kind.
  return Object.assign(stats, { isFile: () => isFile, isDirectory: () => isDirectory, isSymbolicLink: () => isLink });
}

module.exports = { MODE, zarnStatsToFsStats };

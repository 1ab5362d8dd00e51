// The processes that a benchmark started, as Linux shows them.
'use strict';

const fs = require('node:fs');

// The text of a file of /proc, or '' for a process or thread that has just ended.
function read(file) {
  try {
    return fs.readFileSync(file, 'utf8');
  } catch {
    return '';
  }
}

// The process and its descendants.
function family(pid) {
  let threads;
  try {
    threads = fs.readdirSync(`/proc/${pid}/task`);
  } catch {
    return [];
  }
  const children = threads.flatMap((thread) =>
    read(`/proc/${pid}/task/${thread}/children`).split(' ').filter(Boolean).map(Number));
  return [pid, ...children.flatMap(family)];
}

module.exports = { family, read };

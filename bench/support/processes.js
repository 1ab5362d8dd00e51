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

const PAGE = 4096;
const PRESENT = 1n << 63n;
const FRAME = (1n << 55n) - 1n;

// The frames of the pages that `pid` has resident, read from its page map. Empty where the page map hides them, as it
// does from a user without CAP_SYS_ADMIN.
function framesOf(pid, frames) {
  let pagemap;
  try {
    pagemap = fs.openSync(`/proc/${pid}/pagemap`, 'r');
  } catch {
    return false;
  }
  let seen = false;
  try {
    // Each mapping's heading line, followed by its figures; one with nothing resident is skipped, as the reserves of
    // the script engines are large.
    let range;
    for (const line of read(`/proc/${pid}/smaps`).split('\n')) {
      if (/^[0-9a-f]+-[0-9a-f]+ /.test(line)) {
        range = line.endsWith('[vsyscall]') ? undefined : line.split(' ')[0].split('-').map((hex) => parseInt(hex, 16));
        continue;
      }
      if (!range || !/^Rss: +[1-9]/.test(line)) continue;
      const [start, end] = range;
      const entries = Buffer.alloc(((end - start) / PAGE) * 8);
      const bytes = fs.readSync(pagemap, entries, 0, entries.length, (start / PAGE) * 8);
      for (let offset = 0; offset + 8 <= bytes; offset += 8) {
        const entry = entries.readBigUInt64LE(offset);
        if (!(entry & PRESENT)) continue;
        const frame = entry & FRAME;
        if (frame) frames.add(frame);
        seen ||= frame !== 0n;
      }
    }
  } catch {
    // It has just ended.
  } finally {
    fs.closeSync(pagemap);
  }
  return seen;
}

// The memory of a process and its descendants in megabytes, each resident page counted once: a page that two of them
// share counts once, and one that they share with other programs counts whole. Without the page map, the sum of their
// proportional set sizes, which shares such pages out.
function memoryOf(pid) {
  const members = family(pid);
  const frames = new Set();
  if (members.every((member) => framesOf(member, frames))) return (frames.size * PAGE) / (1 << 20);
  const pss = (member) => Number(/^Pss: +(\d+)/m.exec(read(`/proc/${member}/smaps_rollup`))?.[1] ?? 0) / 1024;
  return members.reduce((sum, member) => sum + pss(member), 0);
}

module.exports = { family, memoryOf, read };

// What the benchmarks share. A benchmark is a script in bench/ that measures and reports.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return (sorted[(sorted.length - 1) >> 1] + sorted[sorted.length >> 1]) / 2;
}

// Takes `{name: async () => number}` and answers `{name: median}`. The contestants take turns, so that a change in the
// machine's load meets them all, and a first round only warms the caches.
async function medians(contestants, rounds = 11) {
  const results = Object.entries(contestants).map(([name, measure]) => ({ name, measure, values: [] }));
  for (let round = 0; round <= rounds; round++) {
    for (const { measure, values } of results) values.push(await measure());
  }
  return Object.fromEntries(results.map(({ name, values }) => [name, median(values.slice(1))]));
}

// Prints a figure. One that misses its target, if it has one, fails the benchmark.
function report(label, value, { unit = '', atMost, atLeast } = {}) {
  const missed = !(value <= (atMost ?? Infinity) && value >= (atLeast ?? -Infinity));
  const notes = [unit, atMost !== undefined && `(at most ${atMost})`, atLeast !== undefined && `(at least ${atLeast})`];
  const figure = value.toFixed(Number.isInteger(value) || value >= 100 ? 0 : 2);
  console.log(`  ${label.padEnd(48)}${figure.padStart(9)}`, ...[...notes, missed && 'MISSED'].filter(Boolean));
  if (missed) process.exitCode = 1;
  // scripts/bench gathers the figures of all benchmarks into one table.
  if (process.env.VANTORIN_BENCH_FIGURES) {
    const benchmark = path.basename(process.argv[1], '.js');
    const line = JSON.stringify({ benchmark, label, figure, unit, atMost, atLeast, missed });
    fs.appendFileSync(process.env.VANTORIN_BENCH_FIGURES, `${line}\n`);
  }
}

module.exports = { median, medians, report };

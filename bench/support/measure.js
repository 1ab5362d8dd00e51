// What the benchmarks share. A benchmark is a script in bench/ that measures and reports.
'use strict';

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
}

module.exports = { median, medians, report };

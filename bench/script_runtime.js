// The executable as a script runtime against the machine's node: `-e 0` in time and peak memory, and a round trip of
// `child_process.fork`, whose child is the same runtime again.
'use strict';

const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { EXECUTABLE } = require('../tests/support/sandbox');
const { median, medians, report } = require('./support/measure');

const RUNTIMES = {
  node: { command: process.execPath, env: process.env },
  vantorin: { command: EXECUTABLE, env: { ...process.env, VANTORIN_RUN_AS_NODE: '1' } },
};

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vantorin-bench-'));
const parent = path.join(folder, 'parent.js');
const child = path.join(folder, 'child.js');
// The parent prints the milliseconds from its fork to the child's first message.
fs.writeFileSync(parent, `const began = performance.now();
require('node:child_process').fork(${JSON.stringify(child)}).on('message', function () {
  console.log(performance.now() - began);
  this.disconnect();
});`);
fs.writeFileSync(child, "process.send('ready');");

(async () => {
  const peaks = { node: [], vantorin: [] };
  // time(1) writes the peak resident size, in kilobytes, as the last line of standard error.
  const start = (name) => async () => {
    const { command, env } = RUNTIMES[name];
    const began = performance.now();
    const { stderr } = spawnSync('/usr/bin/time', ['-f', '%M', command, '-e', '0'], { env, encoding: 'utf8' });
    const milliseconds = performance.now() - began;
    peaks[name].push(Number(stderr.trim().split('\n').at(-1)) / 1024);
    return milliseconds;
  };
  const fork = (name) => async () => {
    const { command, env } = RUNTIMES[name];
    return Number(execFileSync(command, [parent], { env, encoding: 'utf8' }));
  };
  try {
    const starts = await medians({ node: start('node'), vantorin: start('vantorin') }, 15);
    const forks = await medians({ node: fork('node'), vantorin: fork('vantorin') }, 15);
    report('node -e 0', starts.node, { unit: 'ms' });
    report('node -e 0, peak', median(peaks.node), { unit: 'MB' });
    report('-e 0 / node, time', starts.vantorin / starts.node, { atMost: 1.6 });
    report('-e 0 / node, peak memory', median(peaks.vantorin) / median(peaks.node), { atMost: 1.5 });
    report('node fork round trip', forks.node, { unit: 'ms' });
    report('fork round trip / node', forks.vantorin / forks.node, { atMost: 1.6 });
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
})();

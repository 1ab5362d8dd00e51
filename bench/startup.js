// From spawn to the load event of a hello page, and the memory of all processes then, against a bare WebKitGTK window.
'use strict';

const { setTimeout: sleep } = require('node:timers/promises');

const { median, medians, report } = require('./support/measure');
const { family, read } = require('./support/processes');
const { printed, withWindows } = require('./support/windows');

const FILES = {
  'hello.html': '<body><script>document.body.append("Hello")</script>',
  'node.html': '<body><script>document.body.append(`Hello, ${require("os").hostname()}`)</script>',
};

// The proportional set size of a process and its descendants, in megabytes.
function memoryOf(pid) {
  const pss = (member) => Number(/^Pss: +(\d+)/m.exec(read(`/proc/${member}/smaps_rollup`))?.[1] ?? 0) / 1024;
  return family(pid).reduce((sum, member) => sum + pss(member), 0);
}

withWindows(FILES, async ({ bare, vantorin }) => {
  const sizes = { bare: [], idle: [], used: [] };
  const contestant = (name, start, file) => async () => {
    const began = performance.now();
    const program = start(file);
    await printed(program, /^loaded$/m);
    const milliseconds = performance.now() - began;
    await sleep(500); // For the first frame.
    sizes[name].push(memoryOf(program.process.pid));
    program.kill();
    await program.closed;
    return milliseconds;
  };
  const times = await medians({
    bare: contestant('bare', bare, 'hello.html'),
    idle: contestant('idle', vantorin, 'hello.html'),
    used: contestant('used', vantorin, 'node.html'),
  }, 7);

  report('bare window', times.bare, { unit: 'ms' });
  report('bare window', median(sizes.bare), { unit: 'MB' });
  for (const [name, label] of [['idle', 'page that has Node.js'], ['used', 'page that uses Node.js']]) {
    report(`${label} / bare, time`, times[name] / times.bare, { atMost: 1.25 });
    report(`${label} / bare, memory`, median(sizes[name]) / median(sizes.bare), { atMost: 1.3 });
  }
});

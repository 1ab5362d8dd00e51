// window.print() in any frame of a page returns at once and leaves printing to the renderer's print helper: the
// engine's own print dialog never shows.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow, xdotool } = require('../support/windows');

// The test's own window is always among them. A search fails when a window goes while it runs, as those of a renderer
// do when it ends.
const visibleWindows = async () => (await until(() => xdotool('search', '--onlyvisible', '--name', '.*')))
  .split('\n').filter(Boolean).sort();

test('window.print() returns at once in every frame, and no dialog of the engine shows', async (t) => {
  const window = await openWindow(t, {
    html: '<p>outer<iframe srcdoc="<p>inner"></iframe><script>onload = () => (document.title = "loaded")</script>',
    webPreferences: { nodeIntegration: false },
  });
  const page = window.webContents;
  const before = await visibleWindows();
  const calls = await evaluate(page, () => [window, frames[0]].map((view) => {
    const started = performance.now();
    const result = view.print();
    return [result, performance.now() - started < 500];
  }));
  assert.deepEqual(calls, [[null, true], [null, true]]);
  // The print to PDF waits its turn behind the two jobs, which have ended by the time it is answered.
  const [error, pdf] = await new Promise((resolve) => page.printToPDF({}, (...args) => resolve(args)));
  assert.equal(error, null);
  assert.ok(pdf.length > 0);
  assert.deepEqual(await visibleWindows(), before);
  // Both pages still take script, as a page behind a modal dialog would not.
  assert.equal(await evaluate(page, () => frames[0].document.body.textContent), 'inner');
});

'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { clientBounds, openWindow, xdotool } = require('../support/windows');

const BOUNDS = { x: 200, y: 200, width: 400, height: 300 };
const COUNTS_PRESSES = `<script>let presses = 0; onmousedown = () => (document.title = ++presses)</script>`;

// Regions are worked out a frame after their style has loaded, and nothing announces that. So each probe is repeated.
async function expectAt(window, [x, y], expected) {
  await until(async () => {
    window.setBounds(BOUNDS);
    const before = window.webContents.getTitle();
    await xdotool('mousemove', BOUNDS.x + x, BOUNDS.y + y, 'mousedown', 1);
    const outcome = await dragUntilOutcome(window, before);
    await xdotool('mouseup', 1, 'sleep', 0.5); // Or the next press would make a double click.
    return outcome === expected;
  });
}

function dragUntilOutcome(window, titleBefore) {
  return until(async () => {
    await xdotool('mousemove_relative', 3, 3);
    if (window.webContents.getTitle() !== titleBefore) return 'page';
    const bounds = await clientBounds(window);
    return Object.keys(BOUNDS).filter((key) => bounds[key] !== BOUNDS[key]).join(' ');
  });
}

const MOVES = 'x y';

test('a window drags by the regions of its style sheets, as they change', async (t) => {
  fs.writeFileSync('linked.css', '@import "imported.css"; header { -webkit-app-region: drag; height: 60px }');
  fs.writeFileSync('imported.css', '@media screen { header { & button { -webkit-app-region: no-drag } } }');
  const window = await openWindow(t, {
    ...BOUNDS,
    frame: false,
    html: `<meta http-equiv="Content-Security-Policy" content="connect-src 'none'">
      <link rel="stylesheet" href="linked.css">
      <style>body { margin: 0 } button { width: 100px; height: 60px } div { height: 60px }</style>
      <header><button></button></header>
      <div id="inline" style="-webkit-app-region: drag"></div>
      <div id="scripted"></div>
      <script>inline.style.color = 'red'</script>${COUNTS_PRESSES}`,
  });
  await expectAt(window, [200, 2], MOVES); // Even on the band that resizes.
  await expectAt(window, [50, 30], 'page');
  await expectAt(window, [200, 90], MOVES);
  await expectAt(window, [200, 150], 'page');

  window.webContents.executeJavaScript(`scripted.style.webkitAppRegion = 'drag'; inline.style.visibility = 'hidden'`);
  await expectAt(window, [200, 150], MOVES);
  await expectAt(window, [200, 90], 'page');

  window.setBounds(BOUNDS);
  await xdotool('mousemove', 400, 230, 'click', '--repeat', 2, '--delay', 20, 1);
  await until(() => window.isMaximized());
  window.unmaximize();

  window.loadURL(`data:text/html,${COUNTS_PRESSES}`);
  await once(window.webContents, 'did-finish-load');
  await expectAt(window, [200, 30], 'page');
});

test('regions follow the zoom', async (t) => {
  const html = `<body style="margin: 0"><div style="height: 50px; -webkit-app-region: drag"></div>${COUNTS_PRESSES}`;
  const zoomed = await openWindow(t, { ...BOUNDS, frame: false, zoomFactor: 2, html });
  await expectAt(zoomed, [200, 90], MOVES);
  await expectAt(zoomed, [200, 110], 'page');
});

test('a window resizes from its edges and corners only while it is resizable', async (t) => {
  const html = '<script>onmousedown = (event) => (document.title += ` ${event.clientX}`)</script>';
  const window = await openWindow(t, { ...BOUNDS, frame: false, html });
  for (const [point, expected] of [
    [[2, 150], 'x width'],
    [[2, 10], 'x y width height'],
    [[200, 2], 'y height'],
    [[390, 298], 'width height'],
    [[5, 150], 'page'],
  ]) {
    await expectAt(window, point, expected);
  }
  window.setResizable(false);
  // Then the band takes presses, which neither resize the window nor reach the page.
  window.setBounds(BOUNDS);
  const before = window.webContents.getTitle();
  await xdotool('mousemove', BOUNDS.x + 2, BOUNDS.y + 150, 'mousedown', 1, 'mousemove_relative', 20, 0, 'mouseup', 1);
  await xdotool('sleep', 0.5, 'mousemove', BOUNDS.x + 200, BOUNDS.y + 150, 'click', 1);
  await until(() => window.webContents.getTitle() !== before);
  assert.equal(window.webContents.getTitle(), `${before} 200`);
  assert.deepEqual(await clientBounds(window), BOUNDS);
});

'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { until } = require('../support/sandbox');
const { clientBounds, openWindow, recordEvents, xdotool, xid, xprop } = require('../support/windows');

const REPORTS_ITS_SIZE = `<script>setInterval(() => (document.title = innerWidth + 'x' + innerHeight), 20)</script>`;

async function outerBounds(window) {
  const [left, right, top, bottom] = (await xprop(window, '_NET_FRAME_EXTENTS')).match(/\d+/g).map(Number);
  const { x, y, width, height } = await clientBounds(window);
  return { x: x - left, y: y - top, width: width + left + right, height: height + top + bottom };
}

async function assertBounds(window, expected) {
  assert.deepEqual(window.getBounds(), expected);
  assert.deepEqual(await outerBounds(window), expected);
  assert.deepEqual(window.getBounds(), expected);
}

test('bounds include the frame, and read back at once', async (t) => {
  await assertBounds(await openWindow(t), { x: 240, y: 212, width: 800, height: 600 });
  for (const options of [{}, { resizable: false }, { frame: false }]) {
    const bounds = { x: 30, y: 40, width: 400, height: 300 };
    const window = await openWindow(t, { ...bounds, ...options, html: '' });
    await assertBounds(window, bounds);

    window.setSize(200, 200);
    window.setSize(400, 300);
    window.setPosition(-5, -5);
    await assertBounds(window, { ...bounds, x: -5, y: -5 });

    window.hide();
    window.setSize(500, 350);
    window.center();
    window.show();
    window.setResizable(!window.isResizable());
    await assertBounds(window, { x: 390, y: 337, width: 500, height: 350 });
  }
});

test('the page gets exactly the content size, shown or not', async (t) => {
  for (const options of [{}, { show: false }, { resizable: false }]) {
    const window = await openWindow(t, { ...options, useContentSize: true, width: 420, height: 310, html: REPORTS_ITS_SIZE });
    await until(() => window.webContents.getTitle() === '420x310');
    assert.ok(window.getSize()[1] > 310);
    window.setContentSize(333, 222);
    assert.deepEqual(window.getContentSize(), [333, 222]);
    await until(() => window.webContents.getTitle() === '333x222');
  }
});

test('the user resizes within the limits, and a move is only a move', async (t) => {
  const window = await openWindow(t, { width: 400, height: 300, minWidth: 300, minHeight: 200 });
  window.setMaximumSize(500, 450);
  const events = recordEvents(window, ['move', 'moved', 'resize']);
  const id = await xid(window);

  for (const [asked, granted] of [[[900, 900], [500, 450]], [[50, 50], [300, 200]]]) {
    await xdotool('windowsize', id, ...asked);
    await until(() => events.length > 0);
    assert.deepEqual([window.getSize(), events.splice(0)], [granted, ['resize']]);
  }
  await xdotool('windowmove', id, 12, 34);
  await until(() => events.length > 0);
  assert.deepEqual([window.getPosition(), events.splice(0)], [[12, 34], ['move']]);

  window.setResizable(false);
  await xdotool('windowsize', id, 350, 350, 'windowmove', id, 50, 60);
  await until(() => window.getPosition()[0] === 50);
  assert.deepEqual([window.getSize(), events], [[300, 200], ['move']]);
});

test('limits keep each other, and their extremes survive the frame', async (t) => {
  const window = await openWindow(t, { show: false, minWidth: 100, maxHeight: -5 });
  const limits = () => [window.getMinimumSize(), window.getMaximumSize()];
  assert.deepEqual(limits(), [[100, 0], [2147483647, 0]]);
  window.setMaximumSize(300, 200);
  window.setMinimumSize(400, 100);
  assert.deepEqual(limits(), [[400, 100], [400, 200]]);
  assert.deepEqual(window.getSize(), [400, 200]);

  const huge = await openWindow(t, { show: false, useContentSize: true, maxWidth: 600 });
  assert.equal(huge.getMaximumSize()[1], 2147483647);

  // Larger than the screen, within a tenth of the largest size.
  const large = await openWindow(t, { frame: false, enableLargerThanScreen: true, width: 3000, height: 2500 });
  assert.deepEqual(large.getMaximumSize(), [214748364, 214748364]);
  await until(async () => (await clientBounds(large)).width === 3000);
  assert.deepEqual([large.getSize(), (await clientBounds(large)).height], [[3000, 2500], 2500]);
});

test('a size that X11 cannot give is reported as asked', async (t) => {
  const window = await openWindow(t, { width: -10, height: 300, frame: false });
  assert.deepEqual(window.getSize(), [0, 300]);
  window.setSize(300, -5);
  assert.equal((await clientBounds(window)).height, 1);
  assert.deepEqual(window.getSize(), [300, 0]);
});

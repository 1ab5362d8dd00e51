// A frame subscription hands on what the page shows, frame by frame.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

// A green page, of which a small square at the top left keeps changing.
const ANIMATED = `<body style="margin: 0; background: rgb(10, 200, 30)">
<div id="box" style="width: 4px; height: 4px"></div>
<script>
  let shade = 0;
  const step = () => { box.style.background = \`rgb(\${shade++ % 256}, 0, 0)\`; requestAnimationFrame(step); };
  step();
</script>`;

// Animation frames that the page has drawn, so that frames have had time to come.
const frames = (page, count) =>
  evaluate(page, async (n) => {
    for (let i = 0; i < n; i++) await new Promise(requestAnimationFrame);
  }, count);

// The blue, green, red and alpha of a pixel.
const pixel = (buffer, width, x, y) => [...buffer.subarray((y * width + x) * 4, (y * width + x) * 4 + 4)];

test('frames have the size of the view at the start, in the colours of the page, also after a resize', async (t) => {
  const window = await openWindow(t, { html: ANIMATED, width: 301, height: 203 });
  const page = window.webContents;
  const [width, height] = await evaluate(page, () => [innerWidth, innerHeight]);
  assert.equal(width % 2, 1);
  const received = [];
  page.beginFrameSubscription((buffer) => received.push(buffer));
  t.after(() => page.isDestroyed() || page.endFrameSubscription());
  await until(() => received.length >= 3);
  for (const buffer of received) {
    assert.ok(Buffer.isBuffer(buffer));
    assert.equal(buffer.length, width * height * 4);
  }
  assert.deepEqual(pixel(received.at(-1), width, width - 2, height - 2), [30, 200, 10, 255]);

  window.setSize(500, 400);
  await until(async () => (await evaluate(page, () => innerWidth)) > width);
  const after = received.length;
  await until(() => received.length >= after + 3);
  const last = received.at(-1);
  assert.equal(last.length, width * height * 4);
  assert.deepEqual(pixel(last, width, width - 2, height - 2), [30, 200, 10, 255]);
});

test('a subscription ended or replaced from its own callback gets no more frames', async (t) => {
  const window = await openWindow(t, { html: ANIMATED, width: 200, height: 150 });
  const page = window.webContents;
  let ended = 0;
  page.beginFrameSubscription(() => {
    ended++;
    page.endFrameSubscription();
  });
  await until(() => ended === 1);

  let replaced = 0;
  let replacing = 0;
  page.beginFrameSubscription(() => {
    replaced++;
    page.beginFrameSubscription(() => replacing++);
  });
  await until(() => replacing >= 3);
  await frames(page, 10);
  assert.deepEqual([ended, replaced], [1, 1]);
  page.endFrameSubscription();
  const total = replacing;
  await frames(page, 10);
  assert.equal(replacing, total);
});

test('an idle page sends no frames once it shows what it has', async (t) => {
  const window = await openWindow(t, { html: '<body style="background: blue">', width: 200, height: 150 });
  const page = window.webContents;
  const received = [];
  page.beginFrameSubscription((buffer) => received.push(buffer));
  t.after(() => page.isDestroyed() || page.endFrameSubscription());
  await until(() => received.length && pixel(received.at(-1), 1, 0, 0).join() === '255,0,0,255');
  const count = received.length;
  await frames(page, 10);
  assert.equal(received.length, count);
  window.destroy();
  page.beginFrameSubscription(() => {});
  page.endFrameSubscription();
});

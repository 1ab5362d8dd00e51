// Device emulation: the screen and the view that a page reads.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const read = (page) => evaluate(page, () => [screen.width, screen.height, innerWidth, innerHeight, devicePixelRatio]);

test('enableDeviceEmulation changes the screen and view that the page reads, and disabling restores them', async (t) => {
  const window = await openWindow(t, { html: '<p>page</p>', width: 800, height: 600, webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  const real = await read(page);

  page.enableDeviceEmulation({ screenPosition: 'mobile', screenSize: { width: 360, height: 640 }, viewSize: { width: 300, height: 200 }, deviceScaleFactor: 2, scale: 1 });
  await until(async () => (await read(page))[2] === 300);
  assert.deepEqual(await read(page), [360, 640, 300, 200, 2]);
  // A scale shows the same view larger, so the page has fewer CSS pixels.
  page.enableDeviceEmulation({ screenSize: { width: 360, height: 640 }, viewSize: { width: 300, height: 200 }, scale: 2 });
  await until(async () => (await read(page))[2] === 150);
  assert.deepEqual((await read(page)).slice(0, 4), [360, 640, 150, 100]);

  page.disableDeviceEmulation();
  await until(async () => (await read(page))[2] === real[2]);
  assert.deepEqual(await read(page), real);

  // Only a position that is neither of the two is refused; a field of another type keeps its default.
  const refused = { name: 'TypeError', message: 'Error processing argument 0.' };
  assert.throws(() => page.enableDeviceEmulation({ screenPosition: 'sideways' }), refused);
  assert.throws(() => page.enableDeviceEmulation(() => {}), refused);
  // Names are matched whatever their case.
  for (const screenPosition of ['Mobile', 'DESKTOP']) page.enableDeviceEmulation({ screenPosition });
  page.disableDeviceEmulation();
  page.enableDeviceEmulation({
    screenPosition: 5, screenSize: { width: 360, height: 640 }, viewSize: 'large', deviceScaleFactor: '2', scale: null,
  });
  await until(async () => (await read(page))[0] === 360);
  assert.deepEqual(await read(page), [360, 640, ...real.slice(2)]);
  page.disableDeviceEmulation();

  // An offset may be a fraction.
  page.enableDeviceEmulation({ screenSize: { width: 360, height: 640 }, viewSize: { width: 300, height: 200 }, offset: { x: 0.5, y: 10.25 } });
  await until(async () => (await read(page))[2] === 300);
  assert.deepEqual((await read(page)).slice(0, 4), [360, 640, 300, 200]);
});

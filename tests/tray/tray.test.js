// A tray before the application is ready, and on a desktop with neither a tray nor a notification server.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { draw } = require('../support/pictures');
const { until } = require('../support/sandbox');

function main() {
  const { app, Tray } = require('vantorin');
  const tryTo = (make) => {
    try {
      make();
    } catch (error) {
      console.log(error.message);
    }
  };
  // Conversion comes before readiness.
  tryTo(() => new Tray(5));
  tryTo(() => new Tray(null));
  app.on('ready', () => {
    const tray = new Tray(require('path').join(__dirname, 'red.png'));
    for (const name of ['click', 'right-click', 'balloon-show', 'balloon-click', 'balloon-closed']) {
      tray.on(name, () => console.log(name));
    }
    tray.setToolTip('No one shows this');
    tray.displayBalloon({ title: 'Lost', content: 'balloon' });
    new Tray(null).destroy();
    console.log('alive');
  });
}

test('with no tray and no notification server, the application goes on and logs why', async (t) => {
  const desktop = await Desktop.open(t);
  desktop.write({ 'app/red.png': draw('png', '22x22 red') });
  const app = desktop.launch({ 'index.js': main }, { args: ['--enable-logging'] });
  await app.printed(/alive\n/);
  await until(() => app.stderr.includes('Unable to create status tray balloon.'));
  assert.deepEqual(app.lines, ['Error processing argument 0.', 'Cannot create Tray before app is ready', 'alive']);
  assert.equal(app.stderr.match(/Unable to create status tray icon\./g)?.length, 2);
});

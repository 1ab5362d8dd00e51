'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { setTimeout: sleep } = require('node:timers/promises');
const { Menu } = require('vantorin');

const { convert, draw } = require('../support/pictures');
const { clientBounds, openWindow, run, xdotool, xid } = require('../support/windows');

const PAGE = '<body style="margin: 0; background: #88ccff">';
// The background of a menu.
const MENU_COLOR = 'FFFFFF';

// Once a menu shows its background at (x, y) of the screen, takes a picture of the screen, and presses the keys; or
// after a while gives up, closes the menu and answers false.
function whenMenuAt(point, picture, ...keys) {
  return whenMenuAtRun(point, `import -window root ${picture} && xdotool key ${keys.join(' ')}`);
}

// The same, but runs a command of the shell in place of the picture and the keys.
function whenMenuAtRun({ x, y }, command) {
  const pixel = `import -window root -crop 1x1+${x}+${y} -depth 8 -format '%[hex:p{0,0}]' info:`;
  const script = `if timeout 30 sh -c 'until [ "$(${pixel})" = ${MENU_COLOR} ]; do sleep 0.05; done'
    then ${command} && echo shown
    else xdotool key Escape; fi`;
  return run('sh', '-c', script).then((output) => output === 'shown');
}

test('a popup opens at the point of the page with its check marks and icons, and runs the click first', async (t) => {
  const log = [];
  const icon = path.resolve('red.png');
  fs.writeFileSync(icon, draw('png', '16x16 #ff0000'));
  const window = await openWindow(t, { html: PAGE });
  // The page starts below the bar.
  window.setMenu(Menu.from([{ label: '&File', submenu: [] }]));
  const bounds = await clientBounds(window);
  const menu = Menu.from([
    { label: 'Plain', click: () => log.push('plain') },
    { label: 'With an icon', icon, sublabel: 'and a sublabel', click: (item) => log.push(item.label) },
    { type: 'separator' },
    { label: 'Checked', type: 'checkbox', checked: true, accelerator: 'Ctrl+Shift+K' },
    { label: 'Radio', type: 'radio', checked: true },
    { label: 'Hidden', visible: false },
    { label: 'Disabled', enabled: false },
    { label: 'More', submenu: [{ label: 'Deep' }] },
  ]);
  const corner = { x: bounds.x + 30, y: bounds.y + 20 + 40 };
  const shown = whenMenuAt({ x: corner.x + 3, y: corner.y + 3 }, 'popup.png', 'Down', 'Down', 'Return');
  menu.popup(window, 30, 40);
  assert.deepEqual(log, ['With an icon']);
  assert.equal(await shown, true);

  // Nothing of the menu is above or left of the point, and its icon is in it.
  const outside = convert(['popup.png', '-crop', `1x1+${corner.x - 1}+${corner.y - 1}`, '-depth', 8, '-format', '%[hex:p{0,0}]', 'info:']);
  assert.equal(outside.toString(), '88CCFF');
  const colors = convert(['popup.png', '-crop', `100x100+${corner.x}+${corner.y}`, '-format', '%c', 'histogram:info:']);
  assert.match(colors.toString(), /#FF0000/);
});

test('a popup without a point opens at the pointer, and script waits meanwhile', async (t) => {
  const log = [];
  const window = await openWindow(t, { html: PAGE });
  const bounds = await clientBounds(window);
  const pointer = { x: bounds.x + 150, y: bounds.y + 100 };
  await xdotool('mousemove', pointer.x, pointer.y);
  const menu = Menu.from([{ label: 'Only', click: () => log.push('clicked') }]);

  const timer = sleep(0).then(() => log.push('timer'));
  const shown = whenMenuAt({ x: pointer.x + 3, y: pointer.y + 3 }, 'pointer.png', 'Escape');
  menu.popup(window);
  log.push('returned');
  await timer;
  assert.equal(await shown, true);
  assert.deepEqual(log, ['returned', 'timer']);
});

test('a click in a popup may destroy the menu and its window', async (t) => {
  const window = await openWindow(t, { html: PAGE });
  const bounds = await clientBounds(window);
  let menu;
  menu = Menu.from([
    {
      label: 'Close',
      click: () => {
        menu.destroy();
        window.destroy();
      },
    },
  ]);
  const shown = whenMenuAt({ x: bounds.x + 13, y: bounds.y + 13 }, 'close.png', 'Down', 'Return');
  menu.popup(window, 10, 10);
  assert.equal(await shown, true);
  assert.deepEqual([menu.isDestroyed(), window.isDestroyed()], [true, true]);
  assert.throws(() => Menu.from([]).popup(window), /Error processing argument 0\./);
  assert.throws(() => Menu.from([]).popup({}, 1, 2), /Error processing argument 0\./);
});

test('a popup returns when its window goes while it shows', async (t) => {
  const window = await openWindow(t, { html: PAGE });
  const bounds = await clientBounds(window);
  // Script runs meanwhile for the window's own events.
  window.on('resize', () => window.destroy());
  const shown = whenMenuAtRun({ x: bounds.x + 13, y: bounds.y + 13 }, `xdotool windowsize ${await xid(window)} 300 200`);
  Menu.from([{ label: 'Stays' }]).popup(window, 10, 10);
  assert.equal(await shown, true);
  assert.equal(window.isDestroyed(), true);
});

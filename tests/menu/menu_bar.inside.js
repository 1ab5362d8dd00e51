'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');
const { Menu } = require('vantorin');

const { until } = require('../support/sandbox');
const { clientBounds, openWindow, run, screenPixel, xdotool } = require('../support/windows');

const PAGE_COLOR = '88CCFF';
const PAGE = `<body style="margin: 0; background: #${PAGE_COLOR}">`;

// Opens a window on a plain page and gives that the keyboard. Answers the window and its client area.
async function openFocusedWindow(t, options) {
  const window = await openWindow(t, { html: PAGE, ...options });
  const bounds = await clientBounds(window);
  await xdotool('mousemove', bounds.x + 200, bounds.y + 200, 'click', 1);
  await until(() => window.isFocused());
  return { window, bounds };
}

const isPage = async (x, y) => (await screenPixel(x, y)) === PAGE_COLOR;

// Whether a menu has dropped from the bar over the page of a window whose client area is `bounds`.
async function menuShows({ x, y, width }) {
  const row = `${width - 10}x1+${x + 5}+${y + 25}`;
  const colors = await run('import', '-window', 'root', '-crop', row, '-depth', 8, '-format', '%c', 'histogram:info:');
  return colors.split('\n').some((line) => !line.includes(`#${PAGE_COLOR}`));
}

// A page that takes its time over every key, so that it hands keys back after later ones have come.
const SLOW_KEYS = 'onkeydown = onkeyup = () => { const end = Date.now() + 100; while (Date.now() < end); }';

test('a mnemonic opens a menu of the 20-pixel bar, the pointer slides to the next, and picks a radio item', async (t) => {
  const picked = [];
  const menu = Menu.from([
    { label: '&File', submenu: [{ label: '&Open' }] },
    {
      label: '&View',
      submenu: [
        { label: '&Small', type: 'radio', checked: true },
        { label: '&Large', type: 'radio', click: (item) => picked.push(item.label) },
      ],
    },
  ]);
  const { window, bounds } = await openFocusedWindow(t, { autoHideMenuBar: true });
  // The release of Alt then comes back after the mnemonic has opened the menu, and leaves the bar as it is.
  await window.webContents.executeJavaScript(SLOW_KEYS);
  window.setMenu(menu);
  assert.equal(window.isMenuBarVisible(), false);
  assert.deepEqual(window.getContentSize(), [bounds.width, bounds.height]);

  await xdotool('key', 'alt+f');
  await until(() => window.isMenuBarVisible());
  assert.deepEqual(window.getContentSize(), [bounds.width, bounds.height - 20]);
  const right = bounds.x + bounds.width - 10;
  await until(async () => !(await isPage(right, bounds.y + 19)) && isPage(right, bounds.y + 20));
  await until(() => menuShows(bounds));
  assert.equal(window.isMenuBarVisible(), true);

  // Over the second button, then into its menu, and the mnemonic of the second item.
  await xdotool('mousemove', bounds.x + 65, bounds.y + 10);
  await until(async () => picked.length || void (await xdotool('key', 'Down', 'l')));
  assert.deepEqual(picked, ['&Large']);
  assert.deepEqual(
    menu.items[1].submenu.items.map((item) => item.checked),
    [false, true],
  );
});

test('the bar follows the changes of its menu and of their submenus', async (t) => {
  const log = [];
  const file = Menu.from([{ label: '&Open', click: () => log.push('open') }]);
  const menu = Menu.from([{ label: '&File', submenu: file }]);
  const { window, bounds } = await openFocusedWindow(t);
  window.setMenu(menu);
  // "&&" shows as "&", and the mnemonic is the next single "&".
  menu.insertSubMenu(1, 50, 'Q&&A && &Help', Menu.from([{ label: '&About', click: () => log.push('about') }]));
  file.insertItem(0, file.getCommandIdAt(0), '&Again');
  // A key typed before the menu has opened goes to the page, so the item's key waits for the menu.
  const open = async (keys) => {
    await xdotool('key', keys);
    await until(() => menuShows(bounds));
  };
  const pick = async (keys, item) => {
    const before = log.length;
    await open(keys);
    await xdotool('key', item);
    await until(() => log.length > before);
    return log.at(-1);
  };
  assert.equal(await pick('alt+h', 'a'), 'about');
  assert.equal(await pick('alt+f', 'a'), 'open');

  // A destroyed menu leaves its items in the bar, doing nothing.
  file.destroy();
  await open('alt+f');
  await xdotool('key', 'a', 'Escape');
  await until(async () => !(await menuShows(bounds)));
  assert.equal(await pick('alt+h', 'a'), 'about');
  assert.deepEqual(log, ['about', 'open', 'about']);
});

test('Alt alone shows and hides an auto-hidden bar, unless another key comes between', async (t) => {
  const { window, bounds } = await openFocusedWindow(t, { autoHideMenuBar: true });
  await window.webContents.executeJavaScript(SLOW_KEYS);
  const synced = [];
  const sync = async () => {
    await xdotool('key', 'ctrl+t');
    await until(() => synced.length && synced.pop());
  };
  window.setMenu(Menu.from([{ label: '&File', submenu: [{ label: 'Sync', accelerator: 'Ctrl+T', click: () => synced.push(true) }] }]));
  assert.equal(window.isMenuBarAutoHide(), true);

  await xdotool('key', 'alt');
  await until(() => window.isMenuBarVisible());
  await xdotool('key', 'alt');
  await until(() => !window.isMenuBarVisible());
  await xdotool('keydown', 'alt', 'key', 'x', 'keyup', 'alt');
  await sync();
  assert.equal(window.isMenuBarVisible(), false);
  await xdotool('key', 'alt');
  await until(() => window.isMenuBarVisible());
  assert.deepEqual(window.getContentSize(), [bounds.width, bounds.height - 20]);

  // Another window takes the focus, and the bar goes.
  const other = await openWindow(t);
  other.focus();
  await until(() => !window.isMenuBarVisible());

  window.setAutoHideMenuBar(false);
  assert.equal(window.isMenuBarAutoHide(), false);
  window.setMenuBarVisibility(true);
  assert.equal(window.isMenuBarVisible(), true);
  window.setMenuBarVisibility(false);
  assert.equal(window.isMenuBarVisible(), false);
});

test('accelerators run enabled items, as the menu is now, after the page has seen the keys', async (t) => {
  const log = [];
  const item = (label, accelerator, more) => ({ label, accelerator, click: () => log.push(label), ...more });
  const file = Menu.from([
    item('New', 'CmdOrCtrl+N'),
    item('Disabled', 'Ctrl+D', { enabled: false }),
    item('Hidden', 'Ctrl+H', { visible: false }),
    item('Taken', 'Ctrl+K'),
    // GTK would open the bar.
    item('Ten', 'F10'),
  ]);
  const edit = Menu.from([item('Again', 'Ctrl+N')]);
  const { window } = await openFocusedWindow(t);
  await window.webContents.executeJavaScript(
    'addEventListener("keydown", (event) => event.key === "k" && event.preventDefault())',
  );
  window.setMenu(Menu.from([{ label: 'File', submenu: file }, { label: 'Edit', submenu: edit }]));

  // Answers what the keys ran last.
  const press = async (...keys) => {
    const before = log.length;
    await xdotool('key', ...keys);
    await until(() => log.length > before);
    return log.at(-1);
  };
  // The later of two items with one accelerator wins.
  assert.equal(await press('ctrl+n'), 'Again');
  assert.equal(await press('ctrl+d', 'ctrl+k', 'ctrl+h'), 'Hidden');
  assert.equal(await press('F10'), 'Ten');
  assert.deepEqual(log, ['Again', 'Hidden', 'Ten']);

  // An item put in its place does not run in its stead; with none left, the other menu's item answers.
  edit.insertItem(0, 999, 'Inserted');
  assert.equal(await press('ctrl+n'), 'Again');
  edit.clear();
  assert.equal(await press('ctrl+n'), 'New');
  window.setMenu(null);
  await xdotool('key', 'ctrl+n');
  window.setMenu(Menu.from([item('Last', 'Ctrl+L')]));
  assert.equal(await press('ctrl+l'), 'Last');
  assert.deepEqual(log, ['Again', 'Hidden', 'Ten', 'Again', 'New', 'Last']);
});

test('a window without a frame answers accelerators, but shows no bar', async (t) => {
  const log = [];
  const { window, bounds } = await openFocusedWindow(t, { frame: false });
  window.setMenu(Menu.from([{ label: '&File', submenu: [{ label: 'Go', accelerator: 'F5', click: () => log.push('go') }] }]));
  await xdotool('key', 'F5');
  await until(() => log.length);
  assert.equal(window.isMenuBarVisible(), false);
  assert.deepEqual(window.getContentSize(), [bounds.width, bounds.height]);
});

test('a click may destroy its menu, its bar and its window', async (t) => {
  const log = [];
  for (const [index, keys] of [['alt+f', 'c'], ['ctrl+w']].entries()) {
    const { window } = await openFocusedWindow(t);
    const menu = Menu.from([
      {
        label: '&File',
        submenu: [
          {
            label: '&Close',
            accelerator: 'Ctrl+W',
            click: () => {
              menu.destroy();
              window.destroy();
              log.push(index);
            },
          },
        ],
      },
    ]);
    window.setMenu(menu);
    const closed = once(window, 'closed');
    await until(async () => log.includes(index) || void (await xdotool('key', ...keys)));
    await closed;
    assert.equal(menu.isDestroyed(), true);
  }
});

test('the first menu keeps the page of a window sized by its content as it was', async (t) => {
  const options = { useContentSize: true, width: 500, height: 400, minWidth: 400, minHeight: 300 };
  const menu = Menu.from([{ label: '&File', submenu: [] }]);
  const shrink = async (window) => {
    window.setContentSize(100, 100);
    await until(async () => (await clientBounds(window)).width === 400);
    return window.getContentSize();
  };

  const window = await openWindow(t, options);
  window.setMenu(menu);
  assert.deepEqual(window.getContentSize(), [500, 400]);
  assert.equal((await clientBounds(window)).height, 420);
  assert.deepEqual(await shrink(window), [400, 300]);

  // A hidden bar changes nothing.
  const hidden = await openWindow(t, { ...options, autoHideMenuBar: true });
  hidden.setMenu(menu);
  assert.deepEqual(hidden.getContentSize(), [500, 400]);
  assert.deepEqual(await shrink(hidden), [400, 300]);
});

test('a label too long for the bar is shortened, so the buttons after it stay within reach', async (t) => {
  const log = [];
  const submenu = (name) => [{ label: name, click: () => log.push(name) }];
  const { window, bounds } = await openFocusedWindow(t);
  window.setMenu(Menu.from([{ label: 'W'.repeat(300), submenu: submenu('long') }, { label: 'Help', submenu: submenu('help') }]));
  await until(async () => !(await isPage(bounds.x + bounds.width - 10, bounds.y + 10)));
  await xdotool('mousemove', bounds.x + bounds.width - 15, bounds.y + 10, 'click', 1);
  await until(async () => log.length || void (await xdotool('key', 'Down', 'Return')));
  assert.deepEqual(log, ['help']);
});

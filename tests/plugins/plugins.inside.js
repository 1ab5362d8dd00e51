'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const { once } = require('node:events');
const path = require('node:path');
const { test } = require('node:test');
const { app } = require('vantorin');

const { convert } = require('../support/pictures');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const SAMPLE = path.join(process.env.VANTORIN_BUILD, 'examples', 'sample_plugin.so');
const FLASH = 'application/x-shockwave-flash';
const STYLE = '<style>body { margin: 0 } div { position: relative; width: 200px; height: 100px }</style>';

app.appendSwitch('ppapi-flash-path', SAMPLE);
app.appendSwitch('ppapi-flash-version', '20');
// Winter and summer differ by an hour.
process.env.TZ = 'Europe/Berlin';

let reports = 0;

// A window whose plug-ins report to a file of their own. `find(action)` waits for such a line.
async function openPlugins(t, body, { plugins = true, ...options } = {}) {
  const report = path.resolve(`report-${++reports}.jsonl`);
  fs.writeFileSync(report, '');
  const window = await openWindow(t, { html: STYLE + body.replaceAll('REPORT', report), webPreferences: { plugins }, ...options });
  const lines = () => fs.readFileSync(report, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  const find = (action, instance) =>
    until(() => lines().find((line) => line.action === action && (instance === undefined || line.instance === instance)));
  const add = (html) =>
    window.webContents.executeJavaScript(
      `document.body.insertAdjacentHTML('beforeend', ${JSON.stringify(html.replaceAll('REPORT', report))})`);
  return { window, lines, find, add };
}

const embed = (actions = '', type = FLASH) =>
  `<embed type="${type}" width="200" height="100" report="REPORT" actions="${actions}">`;

// The number of plug-ins that the page shows.
async function countCanvases(window) {
  window.webContents.executeJavaScript('document.title = `canvases ${document.querySelectorAll("canvas").length}`');
  const title = await until(() => window.webContents.getTitle().startsWith('canvases') && window.webContents.getTitle());
  return Number(title.split(' ')[1]);
}

// Resolves once the process is gone.
const ended = (pid) => until(() => { try { process.kill(pid, 0); return false; } catch { return true; } });

// The number of pixels in `area` of the window whose colour passes `test`.
async function countPixels(window, area, test) {
  const image = await new Promise((resolve) => window.capturePage(area, resolve));
  const pixels = convert(['png:-', '-depth', '8', 'rgba:-'], image.toPng());
  let count = 0;
  for (let i = 0; i < pixels.length; i += 4) if (test(pixels[i], pixels[i + 1], pixels[i + 2])) ++count;
  return count;
}
const isRed = (r, g, b) => r > 180 && g < 90 && b < 90;

test('with the switch and the preference, an element of either type starts the plug-in in a process of its own', async (t) => {
  const { lines, window } = await openPlugins(t, `<div>${embed()}</div>
    <object type="application/futuresplash" width="200" height="100"><param name="report" value="REPORT"></object>`);
  const created = await until(() => lines().filter((line) => line.action === 'created').length === 2 && lines());
  assert.equal(created[0].pid, created[1].pid);
  assert.notEqual(created[0].pid, process.pid);
  assert.ok(created.every((line) => line.painted));
  // What it paints shows in the element's place.
  assert.ok(await countPixels(window, { x: 10, y: 10, width: 20, height: 20 }, (r, g, b) => r === 0x20 && b === 0xc0) > 300);

  assert.equal(await countCanvases(window), 2);

  const refused = await openPlugins(t, embed(), { plugins: false });
  const guest = await openPlugins(t, embed('', 'application/browser-plugin'));
  for (const page of [refused, guest]) assert.equal(await countCanvases(page.window), 0);
  assert.deepEqual([...refused.lines(), ...guest.lines()], []);
});

test('a crashed plug-in is reported with its name and padded version, and its page lives on', async (t) => {
  const { find, window, lines, add } = await openPlugins(t, embed());
  const { pid } = await find('created');
  const crashed = once(window.webContents, 'plugin-crashed');
  process.kill(pid, 'SIGKILL');
  const [, name, version] = await crashed;
  assert.deepEqual([name, version], ['Shockwave Flash', '20.2.999.999']);
  window.webContents.executeJavaScript('document.title = "alive"');
  await until(() => window.webContents.getTitle() === 'alive');
  // A new element starts a new process.
  add(embed());
  const again = await until(() => lines().filter((line) => line.action === 'created')[1]);
  assert.notEqual(again.pid, pid);
});

// Blocking on purpose: the main process serves what it holds while script waits.
const paste = (target) => execFileSync('xclip', ['-out', '-selection', 'clipboard', '-target', target], { stdio: 'pipe' });

test('the clipboard takes every format in one change, refuses an item too large, and reads what others offer', async (t) => {
  const writer = await openPlugins(t, embed('clipboard-write clipboard-read'));
  const written = await writer.find('clipboard-write');
  assert.deepEqual(written, {
    instance: written.instance, action: 'clipboard-write', format: 4, written: 0, tooLarge: -9, available: 0, selection: -2,
  });
  assert.equal(`${paste('UTF8_STRING')}`, 'plain ✓');
  assert.equal(paste('STRING').toString('latin1'), 'plain ?');
  assert.equal(`${paste('text/html')}`, '<b>bold</b>');
  assert.equal(`${paste('text/rtf')}`, '{\\rtf1 sample}');
  const block = paste('Chromium Pepper MIME Data Format');
  assert.ok(block.includes(Buffer.from('sample/custom', 'utf16le')));
  assert.ok(block.includes(Buffer.from('custom\0bytes')));
  const ownRead = await writer.find('clipboard-read');
  assert.deepEqual([ownRead.text, ownRead.html, ownRead.rtf, ownRead.custom],
    ['plain ✓', '<b>bold</b>', '{\\rtf1 sample}', 'custom\u0000bytes']);

  const owner = spawn('xclip', ['-quiet', '-selection', 'clipboard', '-target', 'UTF8_STRING'], { stdio: ['pipe', 'ignore', 'ignore'] });
  t.after(() => owner.kill('SIGKILL'));
  owner.stdin.end('from xclip');
  await until(() => `${paste('UTF8_STRING')}` === 'from xclip');
  const reader = await openPlugins(t, embed('clipboard-read'));
  const read = await reader.find('clipboard-read');
  assert.deepEqual([read.text, read.html, read.rtf, read.custom], ['from xclip', -2, -2, -2]);
  assert.ok(read.sequence > ownRead.sequence, `${read.sequence} after ${ownRead.sequence}`);
});

test('its own nested menu reaches the page, which may choose an entry or none', async (t) => {
  const menus = [];
  // The first menu's choice is two levels down; the second is closed without one.
  const choices = [(menu) => {
    menu[0].submenu[0].submenu[1].click();
    // One choice per entry: a second call neither throws away the first nor sends another.
    assert.throws(() => menu[0].submenu[0].submenu[1].click(),
      { constructor: Error, message: 'callback can only be called for once' });
  }, () => {}];
  const page = await openPlugins(t, embed('menu'));
  page.window.webContents.on('pepper-context-menu', (event, params) => {
    menus.push(params);
    choices[menus.length - 1](params.menu);
  });
  await page.find('menu-reply');
  page.add(embed('menu'));
  page.add(embed('menu-51'));
  const replies = await until(() => {
    const lines = page.lines().filter((line) => line.action === 'menu-reply');
    return lines.length === 3 && lines;
  });
  const shown = page.lines().filter((line) => line.action === 'menu');
  assert.deepEqual(shown.map((line) => [line.created, line.shown]), [[true, 0], [true, 0], [true, -2]]);
  const order = (line) => shown.findIndex((each) => each.instance === line.instance);
  assert.deepEqual(replies.sort((a, b) => order(a) - order(b)).map((line) => [line.result, line.id]),
    [[0, 103], [-40, -1], [-2, -1]]);

  assert.equal(menus.length, 2);
  assert.deepEqual([menus[0].x, menus[0].y], [10, 20]);
  // Every entry with a command can be chosen; a submenu only opens.
  const strip = (items) => items.map(({ click, submenu, ...item }) => {
    assert.equal(typeof click, submenu ? 'undefined' : 'function', item.label);
    return { ...item, ...(submenu && { submenu: strip(submenu) }) };
  });
  assert.deepEqual(strip(menus[0].menu), [
    { type: 'submenu', label: 'Item 0', enabled: true, submenu: [
      { type: 'submenu', label: 'Item 1', enabled: true, submenu: [
        { type: 'normal', label: 'Item 2', enabled: true },
        { type: 'checkbox', label: 'Item 3', enabled: true, checked: true },
      ] },
      { type: 'checkbox', label: 'Item 4', enabled: true, checked: true },
    ] },
    { type: 'checkbox', label: 'Item 5', enabled: true, checked: true },
    { type: 'normal', label: 'Item 6', enabled: true },
  ]);
});

test('a menu may hold 500 entries in all and nest two levels, of known types only', async (t) => {
  const page = await openPlugins(t, '');
  const shown = [];
  page.window.webContents.on('pepper-context-menu', (event, { menu }) => shown.push(menu));
  const shapes = ['500', '501', 'deep', 'type4', 'mixed'];
  for (const shape of shapes) page.add(embed(`menu-shape=${shape}`));
  const results = await until(() => {
    const lines = page.lines().filter((line) => line.action === 'menu-reply');
    return lines.length === shapes.length && page.lines().filter((line) => line.action === 'menu');
  });
  assert.deepEqual(results.sort((a, b) => a.instance - b.instance).map((line) => line.shown), [0, -2, -2, -2, 0]);
  assert.equal(shown.length, 2);
  assert.equal(shown.find((menu) => menu.length === 10).flatMap((item) => item.submenu).length, 490);
  // A separator has neither label nor state, and the player's id 0 is a command like any other.
  const mixed = shown.find((menu) => menu.length === 3);
  assert.deepEqual(mixed.map(({ click, ...item }) => ({ ...item, click: typeof click })), [
    { type: 'separator', click: 'function' },
    { type: 'normal', label: 'Entry', enabled: true, click: 'function' },
    { type: 'checkbox', label: 'Entry', enabled: true, checked: false, click: 'function' },
  ]);
});

test('glyphs are drawn in their colour, clip and transform, and mismatched advances draw nothing', async (t) => {
  const { find, window } = await openPlugins(t, `<div>${embed('glyphs')}</div><div>${embed('glyphs-mismatched')}</div>`);
  assert.deepEqual([(await find('glyphs')).drawn, (await find('glyphs-mismatched')).drawn], [0, -2]);
  await until(async () => (await countPixels(window, { x: 10, y: 10, width: 90, height: 40 }, isRed)) > 200);
  // Past the clip, where the unclipped run goes on, and left of where the transform moved it.
  assert.equal(await countPixels(window, { x: 100, y: 0, width: 100, height: 100 }, isRed), 0);
  assert.equal(await countPixels(window, { x: 0, y: 50, width: 200, height: 50 }, isRed), 0);
  assert.equal(await countPixels(window, { x: 0, y: 0, width: 10, height: 100 }, isRed), 0);
  assert.equal(await countPixels(window, { x: 0, y: 100, width: 200, height: 100 }, isRed), 0);

  // A transform with perspective still draws within the clip.
  const warped = await openPlugins(t, embed('glyphs-perspective'));
  assert.equal((await warped.find('glyphs-perspective')).drawn, 0);
  await until(async () => (await countPixels(warped.window, { x: 0, y: 0, width: 100, height: 50 }, isRed)) > 100);
  assert.equal(await countPixels(warped.window, { x: 100, y: 0, width: 100, height: 100 }, isRed), 0);
});

test('navigate reaches a server with simple headers only, and is answered once as it unloads the page', async (t) => {
  const requests = [];
  const server = http.createServer(async (request, response) => {
    let body = '';
    for await (const chunk of request) body += chunk;
    requests.push({ url: request.url, method: request.method, headers: request.headers, body });
    response.end('<title>landed</title>');
  });
  server.listen(0, '127.0.0.1');
  await once(server, 'listening');
  t.after(() => server.close());
  const base = `http://127.0.0.1:${server.address().port}`;
  const { find, lines, window } = await openPlugins(t, embed(`navigate-token=${base}/token navigate=${base}/page`));
  await until(() => window.webContents.getTitle() === 'landed');
  const navigations = lines().filter((line) => line.action === 'navigate');
  assert.deepEqual(navigations.map((line) => line.result), [-7, -1]);
  assert.deepEqual(requests.map((request) => request.url), ['/page']);
  assert.equal(requests[0].headers.accept, 'text/html');
  assert.equal(requests[0].headers['accept-language'], 'en');
  assert.equal((await find('destroyed')).navigateReplies, 1);
  assert.equal(lines().filter((line) => line.action === 'navigate-reply').length, 1);

  const form = await openPlugins(t, embed(`navigate-post=${base}/form`));
  await until(() => form.window.webContents.getTitle() === 'landed');
  assert.deepEqual(requests.slice(1).map(({ url, method, body }) => [url, method, body]),
    [['/form', 'POST', 'a=1&b=two+words']]);
  assert.equal(requests[1].headers['content-type'], 'application/x-www-form-urlencoded');
});

test('it gets the session proxy, time-zone offsets, file systems, shared memory and the other answers', async (t) => {
  const page = await openPlugins(t, '');
  const { session } = page.window.webContents;
  await new Promise((resolve) => session.setProxy('127.0.0.1:9', resolve));
  t.after(() => new Promise((resolve) => session.setProxy('', resolve)));
  page.add(embed('query=http://example.test/'));
  const answers = await page.find('query');
  const [opened, first, again, second, extension] = answers.fileSystems;
  assert.deepEqual([opened, again, extension], [0, 0, -2]);
  assert.match(first, /^[0-9A-F]{32}$/);
  assert.notEqual(first, second);
  assert.deepEqual(answers.sharedMemory.slice(0, 1).concat(answers.sharedMemory[1] > 0, answers.sharedMemory[2]),
    [0, true, 1]);
  assert.deepEqual({ ...answers, instance: 0, fileSystems: [], sharedMemory: [] }, {
    instance: 0, action: 'query', winter: 3600, summer: 7200, activity: 0, restrictions: -1,
    proxy: [0, 'PROXY 127.0.0.1:9'], badUrl: -2, fileSystems: [], broker: 0, sharedMemory: [],
    tooMuchMemory: [-2, -1, -1], fontTable: [-2, 0],
  });
});

test('an element laid over the plug-in hides it, unless the plug-in stays on top', async (t) => {
  const cover = '<span style="position: absolute; left: 90px; top: 40px; width: 20px; height: 20px; background: red"></span>';
  const { lines } = await openPlugins(t, `<div>${embed('topmost')}${cover}</div><div>${embed('on-top')}${cover}</div>
    <div>${embed('topmost')}</div>`);
  const results = await until(() => {
    const found = lines().filter((line) => line.action === 'topmost');
    return found.length === 3 && found.sort((a, b) => a.instance - b.instance);
  });
  assert.deepEqual(results.map((line) => [line.onTop, line.result]), [[0, -2], [1, 0], [0, 0]]);
});

test('lesser permissions give only the hosts that they allow; unknown and malformed messages fail', async (t) => {
  const hostsWith = async (permissions) => {
    process.env.SAMPLE_PLUGIN_PERMISSIONS = String(permissions);
    const page = await openPlugins(t, embed('hosts'));
    const { pid } = await page.find('created');
    const hosts = await page.find('hosts');
    page.window.destroy();
    await ended(pid);
    delete hosts.instance;
    delete hosts.action;
    return hosts;
  };
  t.after(() => delete process.env.SAMPLE_PLUGIN_PERMISSIONS);
  const made = [true, -2, -2];
  const none = [false, 1, 1];
  assert.deepEqual(await hostsWith(18), {
    flash: made, clipboard: made, broker: made, fileSystem: made, renderer: made, fullscreen: made, menu: made,
    fontFile: made, unknown: none,
  });
  assert.deepEqual(await hostsWith(2), {
    flash: none, clipboard: none, broker: made, fileSystem: made, renderer: none, fullscreen: none, menu: none,
    fontFile: made, unknown: none,
  });
  assert.deepEqual(await hostsWith(0), {
    flash: none, clipboard: none, broker: none, fileSystem: made, renderer: none, fullscreen: none, menu: none,
    fontFile: none, unknown: none,
  });
  // Without the private permission, its own file system is refused.
  process.env.SAMPLE_PLUGIN_PERMISSIONS = '16';
  const page = await openPlugins(t, embed('query=http://example.test/'));
  assert.deepEqual((await page.find('query')).fileSystems, [-7, '', -7, '', -2]);
});

test('activity starts the screen saver\'s countdown again', async (t) => {
  const idle = () => Number(execFileSync('python3', [path.join(__dirname, '../support/x_idle.py')]));
  await until(() => idle() > 1500);
  const page = await openPlugins(t, embed('activity'));
  assert.equal((await page.find('activity')).result, 0);
  assert.ok(idle() < 1500);
});

test('full screen takes the plug-in element there, as a gesture of the user would', async (t) => {
  const page = await openPlugins(t, '');
  const entered = once(page.window.webContents, 'enter-html-full-screen');
  page.add(embed('fullscreen'));
  assert.equal((await page.find('fullscreen')).result, 0);
  await entered;
});

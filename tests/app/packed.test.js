// An application that ships as an archive, as `zarn pack` writes it.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');
const zlib = require('node:zlib');

const { Desktop } = require('../support/desktop');
const { BUILD, EXECUTABLE, until } = require('../support/sandbox');

const SQUARE = '<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#0f0"/></svg>';

function mainScript() {
  const { app, BrowserWindow } = require('vantorin');
  const at = (name) => `file://${__dirname}/${name}`;
  app.on('ready', async () => {
    new BrowserWindow({ x: 40, y: 40, width: 300, height: 200 }).loadURL(at('index.html'));
    const hidden = new BrowserWindow({ show: false });
    for (const name of ['missing.html', 'folder']) {
      const [, code] = await new Promise((resolve) => {
        hidden.webContents.once('did-fail-load', (...args) => resolve(args));
        hidden.loadURL(at(name));
      });
      console.log(`${name} ${code}`);
    }
  });
}

test('a packed application shows the page, style, script and image of its archive, and misses the rest', async (t) => {
  const desktop = await Desktop.open(t);
  desktop.write({
    'app/package.json': { name: 'packed', version: '1.0.0', main: 'main.js' },
    'app/main.js': mainScript,
    'app/index.html': '<!doctype html><title>Loading</title><link rel="stylesheet" href="style.css">' +
      '<script src="page.js"></script><img src="square.svgz">',
    'app/style.css': 'html, body { margin: 0; background: #0080ff } img { display: block; width: 100px; height: 100px }',
    // Once WebKit has laid out an SVG image, its natural size is the size drawn: ask a copy that has no box.
    'app/page.js': 'onload = async () => { const copy = new Image(); copy.src = document.images[0].src; ' +
      'await copy.decode(); document.title = `Packed ${copy.naturalWidth}`; }',
    'app/square.svgz': zlib.gzipSync(SQUARE),
    'app/folder/inside.txt': 'a folder is no page',
  });
  const packed = await desktop.run(path.join(BUILD, 'out/zarn'), ['pack', desktop.path('app'), desktop.path('app.zarn')]);
  assert.equal(packed.code, 0, packed.stderr);

  const app = desktop.start(EXECUTABLE, [desktop.path('app.zarn')]);
  const run = async (command, ...args) => (await desktop.run(command, args)).stdout.trim();
  const id = await until(() => run('xdotool', 'search', '--name', '^Packed 10$'));
  const info = await run('xwininfo', '-id', id);
  const [x, y] = ['X', 'Y'].map((axis) => Number(new RegExp(`Absolute upper-left ${axis}: +(\\d+)`).exec(info)[1]));
  const pixel = (dx, dy) =>
    run('import', '-window', 'root', '-crop', `1x1+${x + dx}+${y + dy}`, '-depth', '8', '-format', '%[hex:p{0,0}]', 'info:');
  await until(async () => (await pixel(50, 50)) === '00FF00' && (await pixel(200, 150)) === '0080FF');

  await app.printed(/^missing\.html -6\nfolder -6\n/m);
});

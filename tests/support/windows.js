// For cases that run inside the executable and need windows: opens them, and sees them as X11 does.
'use strict';

const { execFile } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { promisify } = require('node:util');
const { BrowserWindow } = require('vantorin');

const { until } = require('./sandbox');

let count = 0;

// Answers what the program prints.
async function run(program, ...args) {
  return (await promisify(execFile)(program, args.map(String))).stdout.trim();
}

const xdotool = (...args) => run('xdotool', ...args);

// The window has a title of its own, and is destroyed when the test ends. With `html`, that has loaded.
async function openWindow(t, { html, ...options } = {}) {
  const window = new BrowserWindow({ title: `window-${++count}`, ...options });
  t.after(() => window.destroy());
  window.on('page-title-updated', (event) => event.preventDefault());
  if (html !== undefined) {
    const file = path.resolve(`page-${count}.html`);
    fs.writeFileSync(file, `<!doctype html>${html}`);
    window.loadURL(pathToFileURL(file).href);
    await once(window.webContents, 'did-finish-load');
  }
  return window;
}

// The X11 id of a window, found by its title.
const xid = (window) => until(() => xdotool('search', '--name', `^${window.getTitle()}$`));

const xprop = async (window, property) => run('xprop', '-id', await xid(window), property);

// The client area of a window on the screen.
async function clientBounds(window) {
  const info = await run('xwininfo', '-id', await xid(window));
  const [x, y, width, height] = ['Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'].map((label) =>
    Number(new RegExp(`${label}: +(-?\\d+)`).exec(info)[1]),
  );
  return { x, y, width, height };
}

// The colour of a pixel of the screen, as "RRGGBB".
const screenPixel = (x, y) =>
  run('import', '-window', 'root', '-crop', `1x1+${x}+${y}`, '-depth', 8, '-format', '%[hex:p{0,0}]', 'info:');

// Answers an array that collects the names of the events as they are emitted.
function recordEvents(emitter, names, log = []) {
  for (const name of names) emitter.on(name, () => log.push(name));
  return log;
}

module.exports = { clientBounds, openWindow, recordEvents, run, screenPixel, xdotool, xid, xprop };

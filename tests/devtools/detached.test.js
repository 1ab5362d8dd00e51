'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// Opens undocked tools for a page, and prints what they show. The first run moves their window, zooms them in and
// keeps a setting; every run prints the window's title and place, the setting and the zoom.
function openDetached() {
  const { once } = require('node:events');
  const { app, BrowserWindow } = require('vantorin');
  const { evaluate } = require(`${process.env.SUPPORT}/../net/pages`);
  const { until } = require(`${process.env.SUPPORT}/sandbox`);
  const { run, xdotool } = require(`${process.env.SUPPORT}/windows`);

  async function geometry(title) {
    const id = await until(() => xdotool('search', '--onlyvisible', '--name', `^${title}$`));
    const info = await run('xwininfo', '-id', id);
    return ['Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height'].map((label) =>
      Number(new RegExp(`${label}: +(-?\\d+)`).exec(info)[1]),
    );
  }

  app.on('ready', async () => {
    const window = new BrowserWindow({ width: 500, height: 400, webPreferences: { nodeIntegration: false } });
    const page = window.webContents;
    const url = (name) => `file://${__dirname}/${name}.html`;
    window.loadURL(url('first'));
    await once(page, 'did-finish-load');
    const heard = [];
    for (const name of ['devtools-opened', 'devtools-closed']) page.on(name, () => heard.push(name));
    page.openDevTools({ detach: true });
    await until(() => heard.length === 1);
    const tools = page.devToolsWebContents;
    await until(() => evaluate(tools, () => typeof WI !== 'undefined' && Boolean(WI.mainTarget)));

    window.loadURL(url('second'));
    const title = `Developer Tools - ${url('second')}`;
    if (process.env.RUN === 'first') {
      const id = await until(() => xdotool('search', '--onlyvisible', '--name', `^${title}$`));
      await xdotool('windowsize', '--sync', id, 700, 500);
      await xdotool('windowmove', '--sync', id, 150, 120);
      await until(async () => (await geometry(title))[2] === 700);
      await evaluate(tools, () => WI._increaseZoom());
      await evaluate(tools, () => localStorage.setItem('vantorin.kept-setting', 'kept'));
    }
    const [x, y, width, height] = await geometry(title);
    await until(async () => process.env.RUN !== 'first' || (await evaluate(tools, () => WI.getZoomFactor())) !== 1);
    const [setting, zoom] = await evaluate(tools, () => [
      localStorage.getItem('vantorin.kept-setting'),
      Math.round((100 * outerWidth) / innerWidth) / 100,
    ]);
    if (process.env.RUN === 'first') {
      // As the user closes it, which also keeps its bounds.
      await run('wmctrl', '-ic', await until(() => xdotool('search', '--onlyvisible', '--name', `^${title}$`)));
      await until(() => heard.length === 2);
    } else {
      page.closeDevTools();
    }
    const closed = [page.devToolsWebContents, page.isDevToolsOpened()];
    console.log(JSON.stringify({ heard, x, y, width, height, setting, zoom, closed }));
    app.quit();
  });
}

test('undocked tools are titled after the page, and keep their bounds, zoom and settings', async (t) => {
  const desktop = await Desktop.open(t);
  const files = {
    'index.js': openDetached,
    'first.html': '<title>first</title>',
    'second.html': '<title>second</title>',
  };
  const open = async (run) => {
    const program = await desktop.launch(files, { env: { RUN: run, SUPPORT: path.resolve(__dirname, '../support') } }).ended();
    assert.equal(program.code, 0, program.stderr + program.stdout);
    return JSON.parse(program.lines.at(-1));
  };

  const first = await open('first');
  // The tools open once, straight into their window, and close once.
  assert.deepEqual(first.heard, ['devtools-opened', 'devtools-closed']);
  assert.deepEqual(first.closed, [null, false]);
  assert.deepEqual([first.width, first.height], [700, 500]);
  assert.equal(first.setting, 'kept');
  assert.equal(first.zoom, 1.1);

  const second = await open('second');
  assert.deepEqual([second.x, second.y, second.width, second.height], [first.x, first.y, 700, 500]);
  assert.equal(second.setting, 'kept');
  assert.equal(second.zoom, 1.1);
});

'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE } = require('../support/sandbox');

function printPaths() {
  const { app } = require('vantorin');
  const NAMES = `appData cache userData home temp desktop userDesktop exe module
    documents downloads music pictures videos`;
  app.on('ready', () => {
    const paths = Object.fromEntries(NAMES.split(/\s+/).map((name) => [name, app.getPath(name)]));
    console.log(JSON.stringify({ ...paths, locale: app.getLocale() }));
    app.quit();
  });
}

test('folders and the locale follow the user\'s configuration, and have defaults in a fresh home', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const run = async (env) => JSON.parse((await desktop.launch({ 'index.js': printPaths }, { env }).ended()).stdout);
  const { HOME, TMPDIR } = desktop.env;
  const fresh = {
    appData: `${HOME}/.config`,
    cache: `${HOME}/.config`,
    userData: `${HOME}/.config/test-app`,
    home: HOME,
    temp: TMPDIR,
    desktop: `${HOME}/Desktop`,
    userDesktop: `${HOME}/Desktop`,
    exe: fs.realpathSync(EXECUTABLE),
    module: fs.realpathSync(EXECUTABLE),
    documents: `${HOME}/Documents`,
    downloads: `${HOME}/Downloads`,
    music: `${HOME}/Music`,
    pictures: `${HOME}/Pictures`,
    videos: `${HOME}/Videos`,
    locale: 'en-US',
  };
  assert.deepEqual(await run(), fresh);
  assert.deepEqual(fs.readdirSync(HOME).filter((name) => !name.startsWith('.')), ['Documents']);

  const config = desktop.path('config');
  desktop.write({ 'config/user-dirs.dirs': 'XDG_MUSIC_DIR="$HOME/Musik"\nXDG_DOWNLOAD_DIR="/srv/incoming"\n' });
  assert.deepEqual(await run({ XDG_CONFIG_HOME: config, LANGUAGE: 'qq_QQ:de_AT' }), {
    ...fresh,
    appData: config,
    cache: config,
    userData: `${config}/test-app`,
    music: `${HOME}/Musik`,
    downloads: '/srv/incoming',
    locale: 'de-AT',
  });
});

test('setPath creates the folder and makes it absolute, and failures throw', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const { code, stderr } = await desktop.launch({
    'index.js': () => {
      const assert = require('node:assert/strict');
      const fs = require('node:fs');
      const { app } = require('vantorin');

      for (const name of ['userData', 'userCache', 'Cache', '']) {
        assert.throws(() => app.getPath(name), { message: 'Failed to get path' });
      }
      for (const [name, path] of [['unknown', 'never'], ['userCache', 'app/index.js/x'], ['userCache', '']]) {
        assert.throws(() => app.setPath(name, path), { message: 'Failed to set path' });
      }
      assert.ok(!fs.existsSync('never'));

      app.setPath('appData', 'x/../deep/data');
      assert.equal(app.getPath('cache'), `${process.cwd()}/deep/data`);
      assert.ok(fs.statSync('deep/data').isDirectory());
      app.setName('Renamed App');
      app.on('ready', () => {
        assert.equal(app.getPath('userData'), `${process.cwd()}/deep/data/Renamed App`);
        app.quit();
      });
    },
  }).ended();
  assert.equal(code, 0, stderr);
});

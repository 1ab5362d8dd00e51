// What the application tells the desktop about itself: recent documents and the tasks of its launcher.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { app } = require('vantorin');

const { until } = require('../support/sandbox');

const DATA = path.join(process.env.HOME, '.local/share');
const read = (name) => fs.readFileSync(path.join(DATA, name), 'utf8');

// Runs each action of a desktop entry as a dock would.
const LAUNCH_ACTIONS = `
import sys
from gi.repository import Gio
entry = Gio.DesktopAppInfo.new(sys.argv[1])
for action in entry.list_actions():
    print(entry.get_action_name(action))
    entry.launch_action(action, None)
`;

test('tasks reach their program with their exact arguments, and a bad list changes nothing', async () => {
  app.setName('My App');
  const ENTRY = 'vantorin.app.My%20App.desktop';
  const program = path.resolve('a "$(b)" \\ 100%f');
  fs.writeFileSync(program, '#!/bin/sh\nprintf "[%s]" "$@" > launched\n', { mode: 0o755 });
  app.setUserTasks([
    { program, title: 'New\nExec=evil', arguments: '--new "two words" $HOME %u', iconPath: '/icon.png', iconIndex: 0 },
    { program: 'true', title: 'Second', description: 'Does nothing' },
  ]);
  const entry = read(`applications/${ENTRY}`);
  assert.match(entry, /^Icon=\/icon\.png$/m);
  assert.equal(`${execFileSync('/usr/bin/python3', ['-c', LAUNCH_ACTIONS, ENTRY])}`, 'New\nExec=evil\nSecond\n');
  assert.equal(await until(() => fs.readFileSync('launched', 'utf8')), '[--new][two words][$HOME][%u]');

  const fine = { program: 'true', title: 'Fine' };
  for (const bad of [{ program: 'true' }, { title: 'T' }, { ...fine, iconPath: '/icon.png' }, () => {}]) {
    assert.throws(() => app.setUserTasks([fine, bad]), { message: 'Error processing argument 0.' });
  }
  app.setUserTasks([fine, { ...fine, arguments: '"unclosed' }]);
  assert.equal(read(`applications/${ENTRY}`), entry);

  app.setName('Renamed');
  app.setUserTasks([]);
  assert.doesNotMatch(read(`applications/${ENTRY}`), /Action/);
});

test('an installed entry keeps its other keys, and no id leads out of the folder', () => {
  const file = path.join(DATA, 'applications/org.example.App.desktop');
  fs.writeFileSync(file, '[Desktop Entry]\nType=Application\nName=Installed\nName[de]=Installiert\nExec=true %U\n');
  app.setAppUserModelId('org.example.App');
  app.setUserTasks([{ program: 'true', title: 'Task', description: 'Text' }]);
  assert.match(fs.readFileSync(file, 'utf8'), /Name\[de\]=Installiert\nExec=true %U\nActions=/);
  execFileSync('desktop-file-validate', [file]);

  app.setAppUserModelId('../up');
  app.setUserTasks([]);
  assert.match(read('applications/..%2Fup.desktop'), /^NoDisplay=true$/m);
});

test('clearing recent documents leaves those of other applications', () => {
  const listed = () => [...read('recently-used.xbel').matchAll(/(?:href="file:.*?\/|application name=")([^/"]+)"/g)]
    .map(([, name]) => name);
  for (const name of ['own one.txt', 'shared.txt']) fs.writeFileSync(name, 'text');

  app.setAppUserModelId('other');
  app.addRecentDocument('shared.txt');
  app.setAppUserModelId('ours');
  for (const name of ['shared.txt', 'own one.txt', 'missing.txt']) app.addRecentDocument(name);
  assert.deepEqual(listed(), ['shared.txt', 'other', 'ours', 'own%20one.txt', 'ours']);
  assert.equal(fs.statSync(path.join(DATA, 'recently-used.xbel')).mode & 0o777, 0o600);

  app.clearRecentDocuments();
  assert.deepEqual(listed(), ['shared.txt', 'other']);

  fs.writeFileSync(path.join(DATA, 'recently-used.xbel'), '<from the future');
  app.addRecentDocument('shared.txt');
  assert.equal(read('recently-used.xbel'), '<from the future');
});

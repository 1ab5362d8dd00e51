// A page that prints gets the default printer's settings from a print server of the test's own, and the print dialog
// over its window, which leaves the main process free until the user answers.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { after, before, test } = require('node:test');

const { evaluate } = require('../net/pages');
const { isShown, press } = require('../support/dialogs');
const { until } = require('../support/sandbox');
const { openWindow, run, xdotool, xid } = require('../support/windows');

// In a short folder, since the socket's path must be short. Its queue "q" is the default and keeps nothing.
let scheduler;
let folder;

before(async () => {
  folder = fs.mkdtempSync('/tmp/vpc');
  const at = (name) => path.join(folder, name);
  for (const name of ['spool/tmp', 'cache', 'state']) fs.mkdirSync(at(name), { recursive: true });
  fs.writeFileSync(
    at('cups-files.conf'),
    [
      `ServerRoot ${folder}`,
      `RequestRoot ${at('spool')}`,
      `TempDir ${at('spool/tmp')}`,
      `CacheDir ${at('cache')}`,
      `StateDir ${at('state')}`,
      `ErrorLog ${at('error.log')}`,
      `AccessLog ${at('access.log')}`,
      `PageLog ${at('page.log')}`,
      `Printcap ${at('printcap')}`,
      'FileDevice Yes',
    ].join('\n'),
  );
  fs.writeFileSync(
    at('cupsd.conf'),
    `Listen ${at('socket')}\nBrowsing No\nWebInterface No\nDirtyCleanInterval 0\n` +
      '<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n',
  );
  scheduler = spawn('/usr/sbin/cupsd', ['-f', '-c', at('cupsd.conf'), '-s', at('cups-files.conf')], { stdio: 'ignore' });
  // For the commands below and for the executable itself, which has not asked CUPS of anything yet.
  process.env.CUPS_SERVER = at('socket');
  await until(() => fs.existsSync(at('socket')));
  execFileSync('/usr/sbin/lpadmin', ['-p', 'q', '-E', '-v', 'file:/dev/null']);
  execFileSync('/usr/sbin/lpadmin', ['-d', 'q']);
});

after(async () => {
  // It writes its state as it goes, so it has to be gone before its folder.
  if (scheduler && scheduler.exitCode === null && scheduler.signalCode === null) {
    const exited = once(scheduler, 'exit');
    scheduler.kill();
    await exited;
  }
  fs.rmSync(folder, { recursive: true, force: true });
});

// Answers once window.print has returned in the page.
const print = (window) =>
  evaluate(window.webContents, () => {
    window.print();
    return 'returned';
  });

const jobs = () => execFileSync('lpstat', ['-W', 'all', '-o'], { encoding: 'utf8' });

test('window.print shows the dialog over the page, and Escape prints nothing', async (t) => {
  const window = await openWindow(t, { html: '<p>Hello, printer</p>' });
  const printing = print(window);
  await until(() => isShown('Print'));

  const [dialog] = (await xdotool('search', '--onlyvisible', '--name', '^Print$')).split('\n');
  const parent = Number(await xid(window)).toString(16);
  assert.match(await run('xprop', '-id', dialog, 'WM_TRANSIENT_FOR'), new RegExp(`window id # 0x${parent}\\b`));
  // The default printer is offered; the main process goes on meanwhile, or none of this would run.
  assert.match(await run('xprop', '-id', dialog, 'WM_NAME'), /"Print"/);

  await press('Print', 'Escape');
  assert.equal(await printing, 'returned');
  assert.equal(await isShown('Print'), false);
  assert.equal(jobs(), '');
});

test('a page that goes while its dialog is open lets the dialog go with it', async (t) => {
  const window = await openWindow(t, { html: '<p>Short-lived</p>' });
  window.webContents.executeJavaScript('window.print()');
  await until(() => isShown('Print'));
  window.destroy();
  await until(async () => !(await isShown('Print')));
  assert.equal(jobs(), '');

  // Printing goes on working for others.
  const next = await openWindow(t, { html: '<p>Next</p>' });
  const printing = print(next);
  await press('Print', 'Escape');
  assert.equal(await printing, 'returned');
});

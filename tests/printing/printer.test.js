// Pages print to a private CUPS queue: silently, through the desktop's print dialog, and after failures.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Cups } = require('../support/cups');
const { ask, withAnswers } = require('../support/answers');
const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

// Runs each line of its input and prints the answer after "= ". The window shows PAGES pages, each with its
// number, under the title "Printed pages".
function main() {
  const { app, BrowserWindow } = require('vantorin');
  let window;
  const pages = Number(process.env.PAGES);
  const html = `<title>Printed pages</title><style>p{margin:0}p+p{break-before:page}</style>${Array.from(
    { length: pages },
    (_, index) => `<p>Page number ${index + 1}</p>`,
  ).join('')}`;
  global.open = () => {
    window = new BrowserWindow({ width: 400, height: 300 });
    window.webContents.on('did-finish-load', () => console.log('loaded'));
    window.loadURL(`data:text/html,${encodeURIComponent(html)}`);
    global.page = window.webContents;
    global.window = window;
    return true;
  };
  answerLines((line) => eval(line));
  app.on('window-all-closed', () => {});
  app.on('ready', () => {
    global.open();
    console.log('ready');
  });
}

class Printing {
  static async launch(t, { pages = 10, printer = true } = {}) {
    const desktop = await Desktop.open(t);
    const cups = await Cups.start(desktop, { printer });
    const program = desktop.launch(
      { 'index.js': withAnswers(main) },
      { env: { ...cups.env, PAGES: String(pages) }, args: ['--enable-logging'] },
    );
    await program.printed(/^loaded$/m);
    return Object.assign(new Printing(), { desktop, cups, program });
  }

  ask(code) {
    return ask(this.program, code);
  }

  // The processes that convert pages for this application.
  utilities() {
    const mine = `TMPDIR=${this.desktop.env.TMPDIR}\0`;
    return fs.readdirSync('/proc').filter((pid) => {
      try {
        return (
          fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=utility') &&
          fs.readFileSync(`/proc/${pid}/environ`, 'utf8').includes(mine)
        );
      } catch {
        return false;
      }
    });
  }

  conversionFolders() {
    return fs.readdirSync(this.desktop.env.TMPDIR).filter((name) => name.startsWith('scoped_dir'));
  }
}

// The text of each page of a spooled document.
function pagesOf(document) {
  const text = execFileSync('pdftotext', ['-layout', document, '-'], { encoding: 'utf8' });
  return text
    .split('\f')
    .slice(0, -1)
    .map((page) => page.trim());
}

const numbered = (...numbers) => numbers.map((number) => `Page number ${number}`);

async function waitForDialog(printing) {
  const { desktop } = printing;
  return until(async () => {
    const { code, stdout } = await desktop.run('xdotool', ['search', '--onlyvisible', '--name', '^Print$']);
    return code === 0 && stdout.trim().split('\n')[0];
  });
}

test('a silent print reaches the queue as one job named after the page, in order and still text', async (t) => {
  const printing = await Printing.launch(t);
  // For programs of the application's own, which the process that converts the pages must ignore.
  await printing.ask('process.env.VANTORIN_RUN_AS_NODE = "1"');
  assert.equal(await printing.ask('page.print({ silent: true })'), 'undefined');
  const [job] = await until(async () => (await printing.cups.jobs()).length === 1 && printing.cups.jobs());
  assert.equal(job.name, 'Printed pages');
  await until(() => fs.existsSync(job.document));
  assert.deepEqual(pagesOf(job.document), numbered(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
  // The process that converted the pages, and its folder, are gone once the job is.
  await until(() => printing.utilities().length === 0 && printing.conversionFolders().length === 0);
  assert.equal((await printing.cups.jobs()).length, 1);
});

test('window.print() asks in the print dialog, which prints the pages chosen there or nothing', async (t) => {
  const printing = await Printing.launch(t, { pages: 5 });
  const { desktop, cups } = printing;
  const keys = (...args) => desktop.run('xdotool', ['key', '--delay', '50', ...args]);

  // Cancelled: nothing is printed, and the page goes on.
  await printing.ask(`page.executeJavaScript('window.print(); document.title = "asked"')`);
  await waitForDialog(printing);
  // The page's script went on while the dialog is open.
  await until(async () => (await printing.ask('page.getTitle()')) === 'asked');
  if (process.env.VANTORIN_SCREENSHOTS) {
    await desktop.run('import', ['-window', 'root', path.join(process.env.VANTORIN_SCREENSHOTS, 'print-dialog.png')]);
  }
  await keys('Escape');
  await until(async () => (await desktop.run('xdotool', ['search', '--onlyvisible', '--name', '^Print$'])).code !== 0);

  // Pages 2 to 3.
  await printing.ask(`page.executeJavaScript('window.print()')`);
  await waitForDialog(printing);
  await keys('alt+e');
  await desktop.run('xdotool', ['type', '--delay', '50', '2-3']);
  await keys('alt+p');
  const [job] = await until(async () => (await cups.jobs()).length === 1 && cups.jobs());
  await until(() => fs.existsSync(job.document));
  assert.deepEqual(pagesOf(job.document), numbered(2, 3));

  // The cancelled print left nothing behind: the next one prints.
  await printing.ask('page.print({ silent: true })');
  await until(async () => (await cups.jobs()).length === 2);
});

test('the print dialog prints the pages chosen there to the file chosen there, or says why it could not', async (t) => {
  const printing = await Printing.launch(t, { pages: 5 });
  const { desktop, cups } = printing;
  const keys = (...args) => desktop.run('xdotool', ['key', '--delay', '50', ...args]);
  const type = (text) => desktop.run('xdotool', ['type', '--delay', '50', text]);
  const isShown = async (title) => (await desktop.run('xdotool', ['search', '--onlyvisible', '--name', title])).code === 0;
  // Chooses "Print to File" and the file's name, and leaves the dialog open.
  async function chooseFile(name) {
    await printing.ask(`page.executeJavaScript('window.print()')`);
    await waitForDialog(printing);
    await keys('Tab', 'Home', 'Tab', 'space');
    await until(() => isShown('^Select a filename$'));
    await keys('ctrl+a');
    await type(name);
    await keys('Return');
    await until(async () => !(await isShown('^Select a filename$')));
  }

  await chooseFile('chosen.pdf');
  await keys('alt+e');
  await type('2-3');
  await keys('alt+p');
  const chosen = desktop.path('chosen.pdf');
  // It may be read while it is being written.
  await until(() => (assert.deepEqual(pagesOf(chosen), numbered(2, 3)), true));

  // The folder of the file went while the dialog was open.
  fs.mkdirSync(desktop.path('gone'));
  await chooseFile('gone/lost.pdf');
  fs.rmdirSync(desktop.path('gone'));
  await keys('alt+p');
  await until(() => printing.program.stderr.includes('Cannot write the printed document: No such file or directory'));
  // Neither went to the printer, which still prints.
  assert.deepEqual(await cups.jobs(), []);
  await printing.ask('page.print({ silent: true })');
  await until(async () => (await cups.jobs()).length === 1);
});

test('without a printer the log says why, and once there is one the page prints', async (t) => {
  const printing = await Printing.launch(t, { pages: 2, printer: false });
  const thrown = (code) => printing.ask(`(() => { try { ${code}; } catch (error) { return error.message; } })()`);
  assert.equal(await thrown('page.print(true)'), 'Error processing argument 0.');
  await printing.ask('page.print({ silent: true })');
  await until(() => printing.program.stderr.includes('Invalid printer settings'));
  await printing.cups.addPrinter();
  await printing.ask('page.print({ silent: true })');
  const [job] = await until(async () => (await printing.cups.jobs()).length === 1 && printing.cups.jobs());
  await until(() => fs.existsSync(job.document));
  assert.deepEqual(pagesOf(job.document), numbered(1, 2));
});

test('a killed conversion fails its job only, and the page prints again', async (t) => {
  const printing = await Printing.launch(t, { pages: 60 });
  await printing.ask('page.print({ silent: true })');
  const [utility] = await until(() => printing.utilities().length > 0 && printing.utilities());
  process.kill(Number(utility), 'SIGKILL');
  await until(() => printing.utilities().length === 0 && printing.conversionFolders().length === 0);
  assert.equal((await printing.cups.jobs()).length, 0);

  await printing.ask('page.print({ silent: true })');
  const [job] = await until(async () => (await printing.cups.jobs()).length === 1 && printing.cups.jobs());
  await until(() => fs.existsSync(job.document));
  assert.equal(pagesOf(job.document).length, 60);
});

test('closing the window while its job prints leaves the application responsive, and it quits cleanly', async (t) => {
  const printing = await Printing.launch(t, { pages: 60 });
  await printing.ask('page.print({ silent: true })');
  await until(() => printing.utilities().length > 0);
  assert.equal(await printing.ask('window.destroy()'), 'undefined');
  assert.equal(await printing.ask('6 * 7'), '42');
  await printing.ask('require("vantorin").app.quit()');
  const ended = await printing.program.ended();
  assert.equal(ended.code, 0);
  await until(() => printing.utilities().length === 0);
});

test('exiting while pages convert leaves no folder of theirs behind', async (t) => {
  const printing = await Printing.launch(t, { pages: 60 });
  await printing.ask('page.print({ silent: true })');
  await until(() => printing.conversionFolders().length > 0);
  printing.ask('require("vantorin").app.exit(3)').catch(() => {});
  assert.equal((await printing.program.ended()).code, 3);
  assert.deepEqual(printing.conversionFolders(), []);
});

test('a print asked for while another one prints follows it', async (t) => {
  const printing = await Printing.launch(t, { pages: 30 });
  await printing.ask('page.print({ silent: true })');
  // The renderer is done with the first one once its pages are being converted.
  await until(() => printing.utilities().length > 0);
  await printing.ask('page.print({ silent: true })');
  const jobs = await until(async () => (await printing.cups.jobs()).length === 2 && printing.cups.jobs());
  for (const job of jobs) {
    await until(() => fs.existsSync(job.document));
    assert.equal(pagesOf(job.document).length, 30);
  }
});

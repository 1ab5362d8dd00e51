'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const { test } = require('node:test');
const { clipboard, nativeImage } = require('vantorin');

const { NodePage } = require('../support/node_page');
const { convert, describe, draw } = require('../support/pictures');
const { until } = require('../support/sandbox');
const { openWindow, recordEvents } = require('../support/windows');

// It does not compress, so it travels in pieces.
const LARGE_PNG = convert(['-size', '900x900', 'xc:', '+noise', 'Random', '-depth', '8', 'png:-']);
const pixelsOf = (png) => convert(['png:-', 'rgba:-'], png);

// Blocking on purpose: another program can paste while script is busy.
function paste(target, selection = 'clipboard') {
  const options = { stdio: 'pipe', maxBuffer: Infinity };
  return execFileSync('xclip', ['-out', '-selection', selection, '-target', target], options);
}

// Answers the program that holds `data`, once it does.
async function copy(t, target, data, selection = 'clipboard') {
  clipboard.clear(selection === 'primary' ? 'selection' : '');
  const args = ['-quiet', '-selection', selection, '-target', target];
  const owner = spawn('xclip', args, { stdio: ['pipe', 'ignore', 'ignore'] });
  t.after(() => owner.kill('SIGKILL'));
  owner.stdin.end(data);
  await until(() => paste('TARGETS', selection));
  return owner;
}

test('reads what another program has copied', async (t) => {
  const readAll = () => [clipboard.availableFormats().join(), clipboard.readText(), clipboard.readHtml()];
  const cases = [
    ['UTF8_STRING', 'naïve ✓\0rest', ['text/plain', 'naïve ✓', '']],
    ['STRING', Buffer.from('naïve', 'latin1'), ['text/plain', 'naïve', '']],
    ['text/html', '<p>a<!--StartFragment--><b>é</b><!--EndFragment-->z', ['text/html', '', '<b>é</b>']],
    ['text/html', Buffer.from('\ufeff<i>✓</i>', 'utf16le'), ['text/html', '', '<i>✓</i>']],
    ['text/rtf', '{\\rtf1}', ['text/rtf', '', '']],
    ['image/png', 'no picture', ['image/png', '', '']],
    ['x/custom', 'raw\0\0', ['', '', '']],
  ];
  for (const [target, data, expected] of cases) {
    await copy(t, target, data);
    assert.deepEqual(readAll(), expected);
    assert.ok(clipboard.readImage().isEmpty());
    assert.equal(clipboard.has('HTML Format'), target === 'text/html');
    assert.equal(clipboard.read('Rich Text Format'), target === 'text/rtf' ? data : '');
    assert.equal(clipboard.read('x/custom'), target === 'x/custom' ? data : '');
  }
  await copy(t, 'image/png', LARGE_PNG);
  assert.ok(pixelsOf(clipboard.readImage().toPng()).equals(pixelsOf(LARGE_PNG)));
});

test('what is written reaches another program, and replaces all that was there', () => {
  clipboard.write({ text: 'naïve ✓', html: '<b>✓</b>', image: nativeImage.createFromBuffer(LARGE_PNG) });
  assert.deepEqual(clipboard.availableFormats(), ['text/plain', 'text/html', 'image/png']);
  assert.equal(`${paste('UTF8_STRING')}`, 'naïve ✓');
  assert.equal(paste('STRING').toString('latin1'), 'naïve ?');
  assert.equal(`${paste('text/html')}`, '<b>✓</b>');
  assert.ok(pixelsOf(paste('image/png')).equals(pixelsOf(LARGE_PNG)));

  clipboard.writeImage(nativeImage.createFromBuffer(draw('png', '8x4 red'), 2));
  assert.deepEqual(clipboard.availableFormats(), ['image/png']);
  assert.equal(describe(clipboard.readImage().toPng()), 'PNG 8x4 FF0000FF');
  assert.throws(() => paste('UTF8_STRING'));
});

test('empty text empties the clipboard, and writing nothing leaves it alone', async (t) => {
  await copy(t, 'UTF8_STRING', 'kept');
  clipboard.writeImage(null);
  clipboard.write({ text: 5, image: 'missing.png' });
  assert.throws(() => clipboard.writeImage('missing.png'), /Error processing argument 0\./);
  assert.equal(clipboard.readText(7), 'kept');
  clipboard.writeText('');
  assert.throws(() => paste('TARGETS'));
});

test('the selection is a clipboard of its own', async (t) => {
  clipboard.writeText('copied');
  await copy(t, 'UTF8_STRING', 'selected', 'primary');
  assert.deepEqual([clipboard.readText(), clipboard.readText('selection')], ['copied', 'selected']);
  clipboard.writeHtml('<hr>', 'selection');
  assert.deepEqual([`${paste('text/html', 'primary')}`, clipboard.readHtml()], ['<hr>', '']);
});

test('a page reads what another program has copied, and what it writes outlives it', async (t) => {
  const page = await NodePage.open(t);
  const inPage = (...call) => page.run((method, ...args) => require('vantorin').clipboard[method](...args), ...call);
  const cases = [['UTF8_STRING', 'readText'], ['text/html', 'readHtml'], ['x/custom', 'read', 'x/custom']];
  for (const [target, ...call] of cases) {
    await copy(t, target, `${target} ✓`);
    assert.equal(await inPage(...call), `${target} ✓`);
  }
  await copy(t, 'image/png', LARGE_PNG);
  const readBack = await page.run(() => {
    const { clipboard } = require('vantorin');
    clipboard.write({ text: 'from a page', image: clipboard.readImage() });
    return clipboard.readText();
  });
  assert.equal(readBack, 'from a page');
  page.close();
  assert.equal(`${paste('UTF8_STRING')}`, 'from a page');
  assert.ok(pixelsOf(paste('image/png')).equals(pixelsOf(LARGE_PNG)));
});

test('the editing commands of a page share the clipboard with script, in order', async (t) => {
  const window = await openWindow(t, { html: '<body contenteditable>' });
  clipboard.writeText('pasted');
  window.webContents.executeJavaScript(`
    const { clipboard } = require('vantorin');
    document.body.focus();
    for (const command of ['paste', 'selectAll', 'bold']) document.execCommand(command);
    let inOrder = true;
    for (let round = 0; round < 20; round++) {
      clipboard.writeText('written');
      inOrder &&= clipboard.readText() === 'written';
      document.execCommand('copy');
    }
    document.title = inOrder && clipboard.readHtml();
  `, true);
  const [, readInPage] = await once(window, 'page-title-updated');
  assert.match(readInPage, /^<b.*>pasted<\/b>$/);
  assert.equal(clipboard.readText(), 'pasted');
  assert.deepEqual(clipboard.availableFormats(), ['text/plain', 'text/html']);
});

test('an owner that never answers reads as empty, and no event is delivered meanwhile', async (t) => {
  const owner = await copy(t, 'UTF8_STRING', 'frozen');
  owner.kill('SIGSTOP');
  const window = await openWindow(t, { html: '' });
  const events = recordEvents(window, ['page-title-updated']);
  window.webContents.executeJavaScript('document.title = "changed"');
  assert.equal(clipboard.readText(), '');
  assert.deepEqual(events, []);
});

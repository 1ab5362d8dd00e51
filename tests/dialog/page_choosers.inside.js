'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { text } = require('node:stream/consumers');
const { test } = require('node:test');

const { enterName, isShown, press, pressUntilClosed } = require('../support/dialogs');
const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const FILES = ['a %41 é.txt', 'b.PNG', 'c.md'];
fs.mkdirSync('docs');
for (const name of FILES) fs.writeFileSync(`docs/${name}`, `contents of ${name}`);

// Runs `action` in the page as if the user had caused it, and answers the title that the page takes next.
async function act(window, action) {
  window.webContents.executeJavaScript(`(${action})()`, true);
  return (await once(window, 'page-title-updated'))[1];
}

test('file inputs start in the last folder, offer what they accept, and upload what is picked', async (t) => {
  const server = http.createServer().listen(0, '127.0.0.1');
  t.after(() => server.close());
  await once(server, 'listening');
  const window = await openWindow(t, {
    html: `<input id=folder type=file webkitdirectory>
      <form method=post enctype=multipart/form-data action="http://127.0.0.1:${server.address().port}/">
        <input id=many name=files type=file multiple accept=".txt, image/*" onchange="form.submit()">
      </form>`,
  });

  const single = act(window, () => {
    const input = (globalThis.detached = Object.assign(document.createElement('input'), { type: 'file' }));
    input.onchange = async () => (document.title = await input.files[0].text());
    input.click();
  });
  await enterName('Open', path.resolve('docs/c.md'));
  await pressUntilClosed('Open', 'Return');
  assert.equal(await single, 'contents of c.md');

  const upload = once(server, 'request');
  window.webContents.executeJavaScript('many.click()', true);
  await pressUntilClosed('Open', 'ctrl+a', 'alt+o');
  const [request, response] = await upload;
  assert.deepEqual((await text(request)).match(/(?<=contents of ).*/g).sort(), FILES.slice(0, 2));
  response.writeHead(204).end();

  const listing = act(window, () => {
    folder.onchange = () => (document.title = [...folder.files].map((file) => file.webkitRelativePath).sort());
    folder.click();
  });
  await pressUntilClosed('Select Folder', 'alt+s');
  assert.equal(await listing, FILES.map((name) => `docs/${name}`).join());
});

test('a cancelled chooser tells the page, and one whose window closes goes away', async (t) => {
  const window = await openWindow(t, { html: '<input id=file type=file oncancel="document.title = event.type">' });
  const cancelled = act(window, () => file.click());
  await press('Open', 'alt+F4');
  assert.equal(await cancelled, 'cancel');

  window.webContents.executeJavaScript('file.click()', true);
  await until(() => isShown('Open'));
  window.destroy();
  await until(async () => !(await isShown('Open')));
});

test('a colour input gets the picked colour, one at a time, and the next dialog offers the custom ones', async (t) => {
  const TITLE = 'Select a Color';
  const TO_ADD_BUTTON = Array(9).fill('Tab');
  const html = '<input id=color type=color value=#102030 onchange="document.title = value">';
  const window = await openWindow(t, { html });
  const typed = act(window, () => color.click());
  await press(TITLE, 'alt+n', 'numbersign', ...'ff8001', ...TO_ADD_BUTTON, 'space', 'alt+o');
  assert.equal(await typed, '#ff8001');

  const doomed = await openWindow(t, { html });
  doomed.webContents.executeJavaScript('color.click()', true);
  await until(() => isShown(TITLE));
  // Only one at a time: no dialog of this click may be left afterwards.
  await act(window, () => (color.click(), (document.title = 'clicked')));
  doomed.destroy();
  await until(async () => !(await isShown(TITLE)));

  const custom = act(await openWindow(t, { html }), () => color.click());
  await press(TITLE, 'alt+n', 'Tab', 'space', 'alt+o');
  assert.equal(await custom, '#ff8001');
});

test('a colour input opens its chooser again after OK and after Cancel, while it keeps the focus', async (t) => {
  const TITLE = 'Select a Color';
  const window = await openWindow(t, {
    html: `<input id=color type=color value=#102030><script>
      window.clicking = false;
      window.seen = [];
      for (const name of ['focus', 'blur']) color.addEventListener(name, () => clicking && seen.push(name));
    </script>`,
  });
  for (const keys of [['alt+o'], ['alt+c'], ['alt+c']]) {
    window.webContents.executeJavaScript('color.focus(), (clicking = true), color.click(), (clicking = false)', true);
    await until(() => isShown(TITLE));
    await pressUntilClosed(TITLE, ...keys);
  }
  // As the page sees it, the focus stays in the input while it is clicked.
  assert.deepEqual(await evaluate(window.webContents, () => [seen, document.activeElement.id]), [[], 'color']);
});

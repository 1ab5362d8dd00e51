// What a page asks of its window, and what the user does to it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { clipboard } = require('vantorin');
const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { clientBounds, openWindow, recordEvents, xdotool, xprop } = require('../support/windows');
const { next, record } = require('./site');

const FILL = 'style="position: fixed; inset: 0"';

// The window is on the screen and has the focus, with the pointer over it.
async function open(t, html, options) {
  const window = await openWindow(t, { html, webPreferences: { nodeIntegration: false }, ...options });
  const page = window.webContents;
  await until(() => evaluate(page, () => document.hasFocus()));
  const { x, y } = await clientBounds(window);
  await xdotool('mousemove', x + 50, y + 50);
  return { window, page };
}

test('a click on a link navigates unless prevented, or asks for a window by its button and keys', async (t) => {
  fs.writeFileSync('target.html', '<title>Target</title>');
  const target = `file://${process.cwd()}/target.html`;
  const { page } = await open(t, `<a href="target.html" ${FILL}></a>`);
  const start = page.getURL();

  page.once('will-navigate', (event) => event.preventDefault());
  assert.deepEqual(await next(page, 'will-navigate', () => xdotool('click', 1)), [target]);
  for (const [input, disposition] of [
    ['click 2', 'background-tab'],
    ['keydown shift click 1 keyup shift', 'new-window'],
    ['keydown ctrl+shift click 1 keyup ctrl+shift', 'foreground-tab'],
  ]) {
    assert.deepEqual(await next(page, 'new-window', () => xdotool(...input.split(' '))), [target, '', disposition]);
  }
  assert.equal(await evaluate(page, () => location.href), start);

  await next(page, 'did-finish-load', () => xdotool('click', 1));
  assert.deepEqual([page.getURL(), page.getTitle()], [target, 'Target']);
});

test('HTML full screen ends with Escape, and leaves the window as it found it', async (t) => {
  for (const fullscreen of [false, true]) {
    const { window, page } = await open(t, '<p>Text</p>', fullscreen ? { fullscreen } : {});
    const isFullScreen = async () => /FULLSCREEN/.test(await xprop(window, '_NET_WM_STATE'));
    const hasElement = () => evaluate(page, () => Boolean(document.fullscreenElement));
    const names = ['enter-html-full-screen', 'leave-html-full-screen'];
    const heard = [recordEvents(window, names), recordEvents(page, names)];

    await next(page, names[0], () => page.executeJavaScript('document.body.requestFullscreen()', true));
    await until(async () => await isFullScreen() && hasElement());
    page.executeJavaScript('onkeydown = ({ key }) => (document.title = key)');
    await evaluate(page, () => {});
    await xdotool('key', 'f');
    await until(() => page.getTitle() === 'f');
    await next(page, names[1], () => xdotool('key', 'Escape'));
    await until(async () => await isFullScreen() === fullscreen && !await hasElement());
    assert.deepEqual([...heard, window.isFullScreen()], [names, names, fullscreen]);
    window.destroy();
  }
});

test('a crash ends HTML full screen', async (t) => {
  const { window, page } = await open(t, '<p>Text</p>', { webPreferences: {} });
  await next(page, 'enter-html-full-screen', () => page.executeJavaScript('document.body.requestFullscreen()', true));
  await next(page, 'leave-html-full-screen', () => page.executeJavaScript('process.crash()'));
  assert.equal(window.isFullScreen(), false);
});

test('a window may close in HTML full screen', async (t) => {
  const { window, page } = await open(t, '<p>Text</p>');
  page.executeJavaScript('document.body.requestFullscreen()', true);
  await until(() => evaluate(page, () => innerWidth === screen.width && Boolean(document.fullscreenElement)));
  await next(window, 'closed', () => page.executeJavaScript('close()'));
});

test('a page may lock the mouse, and its wishes for focus and bounds are only reported', async (t) => {
  const { window, page } = await open(t, `<div ${FILL} onclick="this.requestPointerLock()"></div>`);
  const bounds = window.getBounds();
  await next(page, 'activate', () => page.executeJavaScript('focus()'));
  const [asked] = await next(page, 'move', () => page.executeJavaScript('resizeTo(321, 234)'));
  assert.deepEqual([asked.width, asked.height, window.getBounds()], [321, 234, bounds]);

  await xdotool('click', 1);
  await until(() => evaluate(page, () => Boolean(document.pointerLockElement)));
});

test('a click that hangs the page makes it and its window unresponsive, until it recovers', async (t) => {
  fs.writeFileSync('released', '');
  const { window, page } = await open(t, `<div ${FILL} onclick="hang()"></div><script>
    function hang() {
      for (const request = new XMLHttpRequest(); !request.responseText;) {
        for (const end = Date.now() + 100; Date.now() < end;);
        request.open('GET', 'released', false);
        request.send();
      }
    }</script>`);
  const heard = record(page, ['unresponsive', 'responsive']);
  await next(window, 'unresponsive', () => xdotool('click', 1));
  await next(window, 'responsive', () => fs.writeFileSync('released', 'yes'));
  assert.deepEqual(heard.slice(-2), [['unresponsive'], ['responsive']]);
});

test('the editing methods act on the focused field, and tabTraverse moves on to the next', async (t) => {
  const { page } = await open(t, '<input id="a" value="one"><input id="b"><input id="c">');
  const shows = (expected) => until(async () =>
    await evaluate(page, () => `${document.activeElement.id}=${document.activeElement.value}`) === expected);
  await evaluate(page, () => a.focus());

  page.selectAll();
  page.cut();
  await shows('a=');
  await until(() => clipboard.readText() === 'one');
  for (const [edit, expected] of [
    [() => page.undo(), 'a=one'],
    [() => page.redo(), 'a='],
    [() => page.tabTraverse(false), 'b='],
    [() => page.paste(), 'b=one'],
    [() => page.pasteAndMatchStyle(), 'b=oneone'],
    [() => [page.selectAll(), page.replace('zwölf')], 'b=zwölf'],
    [() => [page.selectAll(), page.copy(), page.delete()], 'b='],
    [() => page.tabTraverse(true), 'a='],
  ]) {
    edit();
    await shows(expected);
  }
  await until(() => clipboard.readText() === 'zwölf');

  // Once unselected, nothing is there to replace.
  await evaluate(page, () => c.focus());
  page.replace('kept');
  page.selectAll();
  page.unselect();
  page.replace('lost');
  // Edits run in order, so this one shows that the others have.
  page.selectAll();
  await until(async () => (await evaluate(page, () => getSelection().type)) === 'Range');
  await shows('c=kept');
});

test('the page object outlives its window', async (t) => {
  const window = await openWindow(t, { html: '<title>Title</title>' });
  const page = window.webContents;
  page.setAudioMuted(true);
  assert.equal(page.isAudioMuted(), true);
  const id = page.getId();
  assert.equal(page._send('unheard', []), true);
  assert.throws(() => page._send(1, []), /^TypeError: Error processing argument 0\.$/);
  assert.throws(() => page._send('unheard', 'no list'), /^TypeError: Error processing argument 1\.$/);
  const events = record(page, ['close', 'render-view-deleted', 'destroyed']);
  await next(window, 'closed', () => window.close());
  // With no renderer left, nothing can be sent.
  assert.equal(page._send('unheard', []), false);
  assert.deepEqual(events, [['close'], ['render-view-deleted', id], ['destroyed']]);

  page.loadURL('about:blank', { userAgent: 'Agent/1' });
  page.goBack();
  page.paste();
  assert.deepEqual([page.getURL(), page.getTitle(), page.isLoading(), page.getUserAgent()], ['', '', false, '']);
  assert.equal(await new Promise((resolve) => page.hasServiceWorker(resolve)), false);
});

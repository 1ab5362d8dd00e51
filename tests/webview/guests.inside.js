// Guest pages in <webview> elements: where they show, what they may reach, their events and their ends.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { once } = require('node:events');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { Menu, ipc } = require('vantorin');
const { evaluate } = require('../net/pages');
const { serve } = require('../page/site');
const { until } = require('../support/sandbox');
const { clientBounds, openWindow, screenPixel, xdotool } = require('../support/windows');

const LIME = '00FF00';
const BLUE = '0000FF';

// Each element of the embedder reports its guest's events, which a test waits for by element and name.
const REPORT_EVENTS = `<script>
  const { ipc } = require('vantorin');
  const NAMES = ['did-attach', 'load-commit', 'did-finish-load', 'did-fail-load', 'size-changed', 'page-title-updated',
    'destroyed'];
  const watch = (element) => NAMES.forEach((name) => element.addEventListener(name, (event) =>
    ipc.send('guest-event', element.id, name, { ...event, title: event.title, url: event.url,
      isMainFrame: event.isMainFrame, newWidth: event.newWidth, newHeight: event.newHeight })));
  document.querySelectorAll('webview').forEach(watch);
  function addWebView(id, attributes) {
    const element = document.createElement('webview');
    element.id = id;
    watch(element);
    for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
    document.body.append(element);
  }
</script>`;

const heard = [];
ipc.on('guest-event', (event, id, name, details) => heard.push({ id, name, ...details }));

// The next event of that element and name from now on.
function nextEvent(id, name) {
  const from = heard.length;
  return until(() => heard.slice(from).find((event) => event.id === id && event.name === name));
}

// Runs `fn` in the guest of an element, and answers what it gives, as the guest's title carries it.
function inGuest(page, id, fn) {
  return evaluate(page, (id, source) => new Promise((resolve) => {
    const element = document.getElementById(id);
    const tag = `${Math.random()}=`;
    element.addEventListener('page-title-updated', function listen({ title }) {
      if (!title.startsWith(tag)) return;
      element.removeEventListener('page-title-updated', listen);
      resolve(JSON.parse(title.slice(tag.length)));
    });
    element.executeJavaScript(`(async () => (${source})())()
      .then((value) => { document.title = ${JSON.stringify(tag)} + JSON.stringify(value ?? null); })`);
  }), id, String(fn));
}

async function openEmbedder(t, body, { webPreferences = {}, ...options } = {}) {
  const loaded = body.includes('id=w') ? nextEvent('w', 'did-finish-load') : null;
  const window = await openWindow(t, {
    width: 500,
    height: 400,
    html: `<body style="margin:0;background:#${BLUE}">${body}${REPORT_EVENTS}`,
    webPreferences: { nodeIntegration: true, ...webPreferences },
    ...options,
  });
  await loaded;
  return { window, page: window.webContents };
}

const isAlive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
};

test('a guest shows at its element as that scrolls and resizes, takes typing, and leaves accelerators to the menu', async (t) => {
  const server = await serve(t, {
    '/': `<body style="margin:0;background:#${LIME}"><input id=field style="width:100px" oninput="document.title = value">`,
  });
  const accelerated = [];
  const { window, page } = await openEmbedder(t,
    `<div style="height:3000px"><webview id=w src="${server.url('/')}"
      style="display:block;margin:40px 0 0 40px;width:200px;height:100px"></webview></div>`);
  window.setMenu(Menu.from([{
    label: '&File',
    submenu: [{ label: 'Go', accelerator: 'Ctrl+K', click: () => accelerated.push('go') }],
  }]));
  await until(() => evaluate(page, () => document.hasFocus()));
  // Below the menu bar, if that shows.
  const { x, y, height } = await clientBounds(window);
  const top = y + height - (await evaluate(page, () => innerHeight));
  const colour = (left, down) => screenPixel(x + left, top + down);

  await until(async () => (await colour(140, 90)) === LIME && (await colour(140, 150)) === BLUE);
  assert.equal(await colour(20, 90), BLUE);

  await evaluate(page, () => scrollTo(0, 30));
  await until(async () => (await colour(140, 115)) === BLUE && (await colour(140, 15)) === LIME);

  await evaluate(page, () => (document.getElementById('w').style.height = '300px'));
  await until(async () => (await colour(140, 250)) === LIME);

  await xdotool('mousemove', x + 60, top + 20, 'click', '1');
  await until(() => inGuest(page, 'w', () => document.activeElement.id === 'field'));
  await xdotool('type', 'abc');
  await until(() => heard.some((event) => event.id === 'w' && event.title === 'abc'));

  await xdotool('key', 'ctrl+k');
  await until(() => accelerated.length === 1);
  assert.equal(await inGuest(page, 'w', () => document.getElementById('field').value), 'abc');
});

test('guests keep the cookies of their partitions, and reach Node.js only as their elements allow', async (t) => {
  const server = await serve(t, { '/preloaded': '<script>window.seen = window.preloaded</script>' });
  fs.writeFileSync('preload.js', 'window.preloaded = `${document.readyState} ${typeof require}`;');
  const { page } = await openEmbedder(t, '');
  const add = async (id, attributes) => {
    const loaded = nextEvent(id, 'did-finish-load');
    await evaluate(page, (id, attributes) => addWebView(id, attributes), id, attributes);
    await loaded;
  };
  await add('a', { partition: 'one', src: server.url('/') });
  await add('b', { partition: 'two', src: server.url('/') });
  assert.equal(await inGuest(page, 'a', () => (document.cookie = 'v=a') && document.cookie), 'v=a');
  assert.equal(await inGuest(page, 'b', () => document.cookie), '');
  await add('c', { partition: 'one', src: server.url('/') });
  assert.equal(await inGuest(page, 'c', () => document.cookie), 'v=a');

  await add('d', { nodeintegration: '', src: server.url('/') });
  await add('e', { preload: pathToFileURL(path.resolve('preload.js')).href, src: server.url('/preloaded') });
  for (const [id, expected] of [
    ['a', ['undefined', null]],
    ['d', ['function', null]],
    ['e', ['undefined', 'loading function']],
  ]) {
    assert.deepEqual(await inGuest(page, id, () => [typeof require, window.seen ?? null]), expected, id);
  }
  // The element's messages reach a guest with integration.
  await inGuest(page, 'd', () => {
    require('vantorin').ipc.on('ping', (event, ...args) => (document.title = `pinged ${args}`));
  });
  await evaluate(page, () => document.getElementById('d').send('ping', 1, 'two'));
  await until(() => heard.some((event) => event.id === 'd' && event.title === 'pinged 1,two'));
});

test('a page with integration gets the guests of its markup and of its script without touching Node.js', async (t) => {
  const server = await serve(t);
  await openWindow(t, {
    html: `<webview src="${server.url('/parsed')}"></webview><script>
      const element = document.createElement('webview');
      element.src = '${server.url('/made')}';
      document.body.append(element);
    </script>`,
    webPreferences: { nodeIntegration: true },
  });
  await until(() => ['/parsed', '/made'].every((path) => server.requests.some(({ url }) => url === path)));
});

test('a page without integration gets no guest, even by asking in its preload script', async (t) => {
  const server = await serve(t);
  fs.writeFileSync('forge.js', `window.answer = process.binding('ulvo_renderer_ipc')
    .sendSync('-guest-view-sync', ['create', { partition: 'forged' }]);`);
  const { page } = await openEmbedder(t, `<webview src="${server.url('/')}"></webview>`,
    { webPreferences: { nodeIntegration: false, preload: path.resolve('forge.js') } });
  const requested = () => server.requests.length;
  assert.deepEqual(await evaluate(page, () => [window.answer, typeof document.querySelector('webview').loadURL]),
    ['0', 'undefined']);
  assert.equal(requested(), 0);
});

test('a guest reports its attachment and its commits, follows its embedder\'s zoom, and sizes itself within limits', async (t) => {
  const server = await serve(t, {
    '/framed': `<iframe src="/inner"></iframe>`,
    '/sized': '<body style="margin:0"><div id=block style="width:100px;height:120px"></div>',
  });
  const from = heard.length;
  const { page } = await openEmbedder(t, `<webview id=w src="${server.url('/framed')}"
    style="width:200px;height:100px"></webview>`, { webPreferences: { zoomFactor: 2 } });
  await until(() => heard.slice(from).filter((event) => event.name === 'load-commit').length === 2);
  const events = heard.slice(from).filter((event) => ['did-attach', 'load-commit'].includes(event.name));
  assert.deepEqual(events.map(({ name, url, isMainFrame }) => [name, url ?? null, isMainFrame ?? null]), [
    ['did-attach', null, null],
    ['load-commit', server.url('/framed'), true],
    ['load-commit', server.url('/inner'), false],
  ]);
  assert.deepEqual(await inGuest(page, 'w', () => [innerWidth, innerHeight]), [200, 100]);

  const sized = nextEvent('z', 'size-changed');
  await evaluate(page, (src) => addWebView('z', { src, autosize: '', minwidth: 50, minheight: 50, maxwidth: 300,
    maxheight: 200 }), server.url('/sized'));
  // The content's own size, laid out from the smallest width up.
  const { newWidth, newHeight } = await sized;
  assert.deepEqual([newWidth, newHeight], [100, 120]);
  const clamped = nextEvent('z', 'size-changed');
  await inGuest(page, 'z', () => (document.getElementById('block').style.height = '500px'));
  assert.equal((await clamped).newHeight, 200);
  await until(() => evaluate(page, () => document.getElementById('z').getBoundingClientRect().height === 200));
});

test('a guest that stops sizing itself takes the size its element is given, and keeps it', async (t) => {
  const server = await serve(t, { '/': '<body style="margin:0"><div id=block style="width:100px;height:120px"></div>' });
  const { page } = await openEmbedder(t, `<webview id=w autosize maxwidth=400 maxheight=300 src="${server.url('/')}"
    style="display:block;width:250px;height:150px"></webview>`);
  const guestSize = () => inGuest(page, 'w', () => [innerWidth, innerHeight]);
  const elementSize = () => evaluate(page, () => {
    const { width, height } = document.getElementById('w').getBoundingClientRect();
    return [width, height];
  });
  await until(async () => String(await guestSize()) === '100,120');

  const left = nextEvent('w', 'size-changed');
  await evaluate(page, () => document.getElementById('w').removeAttribute('autosize'));
  assert.deepEqual(await left.then(({ newWidth, newHeight }) => [newWidth, newHeight]), [250, 150]);
  assert.deepEqual([await elementSize(), await guestSize()], [[250, 150], [250, 150]]);

  await evaluate(page, () => Object.assign(document.getElementById('w').style, { width: '180px', height: '90px' }));
  await until(async () => String(await guestSize()) === '180,90');
  const from = heard.length;
  await inGuest(page, 'w', () => (document.getElementById('block').style.height = '500px'));
  assert.deepEqual([await elementSize(), await guestSize()], [[180, 90], [180, 90]]);
  assert.deepEqual(heard.slice(from).filter((event) => event.name === 'size-changed'), []);
});

test('a guest follows its embedder\'s zoom as that changes', async (t) => {
  const server = await serve(t, {
    '/': `<body style="margin:0;background:#fff"><div style="width:100px;height:100px;background:#${LIME}"></div>`,
  });
  const { window, page } = await openEmbedder(t,
    `<webview id=w src="${server.url('/')}" style="display:block;width:200px;height:100px"></webview>`);
  const { x, y, height } = await clientBounds(window);
  const top = y + height - (await evaluate(page, () => innerHeight));
  const colour = (left) => screenPixel(x + left, top + 50);
  await until(async () => (await colour(50)) === LIME && (await colour(150)) === 'FFFFFF');
  // Twice as large, its block as well as its element.
  await evaluate(page, () => require('vantorin').webFrame.setZoomFactor(2));
  await until(async () => (await colour(150)) === LIME && (await colour(250)) === 'FFFFFF');
});

test('a guest is painted opaque white beneath its document unless it allows transparency', async (t) => {
  const server = await serve(t, { '/': `<body style="margin:0"><div style="width:20px;height:20px;background:#${LIME}">` });
  const { window, page } = await openEmbedder(t, ['', 'allowtransparency'].map((attribute) => `<webview ${attribute}
    src="${server.url('/')}" style="display:block;width:100px;height:50px"></webview>`).join(''));
  const { x, y, height } = await clientBounds(window);
  const top = y + height - (await evaluate(page, () => innerHeight));
  await until(async () => (await screenPixel(x + 5, top + 5)) === LIME && (await screenPixel(x + 5, top + 55)) === LIME);
  assert.equal(await screenPixel(x + 60, top + 25), 'FFFFFF');
  await until(async () => (await screenPixel(x + 60, top + 75)) !== 'FFFFFF');
  await evaluate(page, () => document.querySelectorAll('webview')[1].removeAttribute('allowtransparency'));
  await until(async () => (await screenPixel(x + 60, top + 75)) === 'FFFFFF');
});

test("a guest belongs to its embedder's window, which its full screen fills", async (t) => {
  const server = await serve(t);
  const { window, page } = await openEmbedder(t, `<webview id=w src="${server.url('/')}"></webview>`);
  for (const [code, event, fullScreen] of [
    ['document.body.requestFullscreen()', 'enter-html-full-screen', true],
    ['document.exitFullscreen()', 'leave-html-full-screen', false],
  ]) {
    const changed = once(window, event);
    await evaluate(page, (code) => document.getElementById('w').executeJavaScript(code, true), code);
    await changed;
    assert.equal(window.isFullScreen(), fullScreen);
  }
});

test('a guest with integration shows guests of its own, within itself', async (t) => {
  const server = await serve(t, {
    '/outer': `<body style="margin:0;background:#fff"><webview src="/inner"
      style="display:block;margin:10px;width:100px;height:50px"></webview>`,
    '/inner': `<body style="background:#${LIME}">`,
  });
  const { window, page } = await openEmbedder(t, `<webview id=w nodeintegration src="${server.url('/outer')}"
    style="display:block;width:300px;height:150px"></webview>`);
  const { x, y, height } = await clientBounds(window);
  const top = y + height - (await evaluate(page, () => innerHeight));
  await until(async () => (await screenPixel(x + 60, top + 35)) === LIME);
  assert.equal(await screenPixel(x + 200, top + 35), 'FFFFFF');
});

test('removing the element, closing the window or a crash of the embedder ends the guest\'s process', async (t) => {
  const server = await serve(t);
  const ends = {
    remove: ({ page }) => evaluate(page, () => document.getElementById('w').remove()),
    close: ({ window }) => window.destroy(),
    crash: async ({ page }) => process.kill(await evaluate(page, () => process.pid), 'SIGKILL'),
  };
  for (const [name, end] of Object.entries(ends)) {
    const embedder = await openEmbedder(t, `<webview id=w nodeintegration src="${server.url('/')}"></webview>`);
    const pid = await inGuest(embedder.page, 'w', () => process.pid);
    assert.ok(isAlive(pid), name);
    await end(embedder);
    await until(() => !isAlive(pid));
  }
});

test('an idle page with a guest asks for no frames while the guest animates', async (t) => {
  const server = await serve(t);
  const { page } = await openEmbedder(t, `<script>
      window.frameRequests = 0;
      const request = window.requestAnimationFrame;
      window.requestAnimationFrame = (callback) => ++window.frameRequests && request(callback);
    </script><webview id=w src="${server.url('/')}"></webview>`);
  const counted = () => new Promise((resolve) => {
    ipc.once('frames', (event, count) => resolve(count));
    page.executeJavaScript("require('vantorin').ipc.send('frames', window.frameRequests)");
  });
  // Neither the guest's frames nor its title touch the embedder's document.
  const animate = async (title) => {
    page.executeJavaScript(`document.getElementById('w').executeJavaScript(\`
      {
        let count = 0;
        const step = () => (++count === 30 ? (document.title = '${title}') : requestAnimationFrame(step));
        requestAnimationFrame(step);
      }\`)`);
    await until(() => heard.some((event) => event.id === 'w' && event.title === title));
  };
  await animate('settled');
  const before = await counted();
  assert.ok(before > 0);
  await animate('animated');
  assert.equal(await counted(), before);
});

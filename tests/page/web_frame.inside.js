// What a page's webFrame does to its own frame: zoom, name and the privileges of URL schemes.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { protocol } = require('vantorin');
const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');
const { serve } = require('../net/peers');

const complete = (method, ...args) =>
  new Promise((resolve) => protocol[method](...args, (error) => resolve(error && error.message)));

test('zoom is kept between a quarter and five times, reads back at once, and lays out the page', async (t) => {
  const window = await openWindow(t, { width: 800, height: 300, html: '<p>Text</p>' });
  const page = window.webContents;
  const normal = await evaluate(page, () => innerWidth);
  const results = await evaluate(page, () => {
    const { webFrame } = require('vantorin');
    const set = (method, value) => [webFrame[method](value), webFrame.getZoomFactor()];
    const round = (values) => values.map((value) => Math.round(value * 1e9) / 1e9);
    return [
      [webFrame.setZoomLevel(0), webFrame.getZoomFactor()],
      [webFrame.setZoomFactor(1.2), webFrame.getZoomLevel()],
      round(set('setZoomFactor', 0)),
      round(set('setZoomFactor', 100)),
      // Not a factor at all: the zoom stays.
      round(set('setZoomFactor', -1)),
      round(set('setZoomLevel', NaN))[1],
      round(set('setZoomLevel', -1)),
      webFrame.setZoomFactor(2),
    ];
  });
  assert.deepEqual(results, [[0, 1], [1.2, 1], [0.25, 0.25], [5, 5], [5, 5], 5, [-1, 0.833333333], 2]);
  await until(() => evaluate(page, (normal) => Math.abs(innerWidth - normal / 2) <= 1, normal));

  const errors = await evaluate(page, () => {
    const { webFrame } = require('vantorin');
    return [() => webFrame.setZoomLevel('2'), () => webFrame.setZoomFactor()].map((call) => {
      try {
        call();
      } catch (error) {
        return error.name;
      }
      return null;
    });
  });
  assert.deepEqual(errors, ['TypeError', 'TypeError']);
});

test('the frame takes the name that the page gives it', async (t) => {
  const window = await openWindow(t, { html: '<p>Text</p>' });
  const name = await evaluate(window.webContents, () => {
    require('vantorin').webFrame.setName('named');
    return window.name;
  });
  assert.equal(name, 'named');
});

// A scheme of scripts for the test, which record that they ran.
async function registerScripts(t, scheme) {
  assert.equal(await complete('registerStringProtocol', scheme, (request, callback) =>
    callback({ data: 'ran.push(document.currentScript.src)', mimeType: 'text/javascript' })), null);
  t.after(() => protocol.unregisterProtocol(scheme));
}

// Adds a script of the scheme to the page, and answers whether it ran, or 'blocked'.
const runScript = (page, scheme, name) => evaluate(page, (url) => new Promise((resolve) => {
  window.ran ??= [];
  const script = document.createElement('script');
  script.src = url;
  script.onload = () => resolve(ran.includes(url));
  script.onerror = () => resolve('blocked');
  document.head.append(script);
}), `${scheme}://app/${name}.js`);

const loadIn = (window, url) => new Promise((resolve) => {
  window.webContents.once('did-finish-load', resolve);
  window.loadURL(url);
});

test('an https page runs a script of a custom scheme only once the scheme counts as secure', async (t) => {
  const scheme = 'test-secure';
  await registerScripts(t, scheme);
  assert.equal(await complete('interceptStringProtocol', 'https', (request, callback) =>
    callback({ data: '<p>Secure</p>', mimeType: 'text/html' })), null);
  t.after(() => protocol.uninterceptProtocol('https'));

  const window = await openWindow(t);
  const page = window.webContents;
  await loadIn(window, 'https://secure.invalid/');
  const run = (name) => runScript(page, scheme, name);

  assert.equal(await evaluate(page, () => isSecureContext), true);
  assert.equal(await run('before'), 'blocked');
  await evaluate(page, (scheme) => require('vantorin').webFrame.registerURLSchemeAsSecure(scheme), scheme);
  // WebKit tells the page's process on a connection of its own, which may come after the call has returned.
  let attempt = 0;
  assert.equal(await until(async () => (await run(`after-${++attempt}`)) === true), true);
});

test("a scheme that bypasses content security passes the policies of the page's next documents", async (t) => {
  const scheme = 'test-bypass';
  await registerScripts(t, scheme);
  await registerScripts(t, 'test-strict');
  const server = await serve(t, (request, response) => {
    response.setHeader('Content-Security-Policy', "default-src 'none'; script-src 'self'");
    response.end('<p>Strict</p>');
  });
  const window = await openWindow(t);
  const page = window.webContents;
  await loadIn(window, `${server.url}/`);
  assert.equal(await runScript(page, scheme, 'before'), 'blocked');
  await evaluate(page, (scheme) => require('vantorin').webFrame.registerURLSchemeAsBypassingCSP(scheme), scheme);
  // The policy of the document that is there stays as it was.
  assert.equal(await runScript(page, scheme, 'same-document'), 'blocked');
  await loadIn(window, `${server.url}/again`);
  assert.equal(await runScript(page, scheme, 'after'), true);
  assert.equal(await runScript(page, 'test-strict', 'other'), 'blocked');
});

test("a guest's element tells a resize to its callback, as the one argument with the callback as receiver", async (t) => {
  const window = await openWindow(t, {
    html: '<webview id=w src="data:text/html,guest" style="display:block;width:200px;height:100px"></webview>',
  });
  const page = window.webContents;
  await evaluate(page, () => {
    const { webFrame } = require('vantorin');
    window.heard = [];
    function listener(...args) {
      heard.push([this === listener, ...args]);
    }
    // The element's id is the script library's own; ids that no element has change nothing.
    for (let id = 1; id <= 100; ++id) webFrame.registerElementResizeCallback(id, listener);
    document.getElementById('w').style.width = '300px';
  });
  await until(() => evaluate(page, () => heard.length > 0));
  assert.deepEqual(await evaluate(page, () => heard), [[true, { width: 300, height: 100 }]]);
});

test("an embedder's element gets its prototype and callbacks, and only the embedder's names register", async (t) => {
  const window = await openWindow(t, { html: '<browserplugin id=parsed></browserplugin>' });
  const result = await evaluate(window.webContents, async () => {
    const { webFrame } = require('vantorin');
    const calls = [];
    const prototype = Object.create(HTMLElement.prototype, {
      createdCallback: { value() { calls.push(['created', this.id]); } },
      attachedCallback: { value() { calls.push(['attached', this.id]); } },
      detachedCallback: { value() { calls.push(['detached', this.id]); } },
      attributeChangedCallback: { value(name, old, value) { calls.push(['changed', name, old, value]); } },
      hello: { value() { return `hello from ${this.id}`; } },
    });
    const Plugin = webFrame.registerEmbedderCustomElement('browserplugin', { prototype });
    const made = new Plugin();
    made.id = 'made';
    document.body.append(made);
    const settle = () => new Promise((resolve) => setTimeout(resolve));
    await settle();
    made.setAttribute('src', 'x');
    await settle();
    made.remove();
    await settle();
    const guestErrors = [];
    for (const call of [() => webFrame.attachGuest('1'), () => webFrame.registerElementResizeCallback(1, 'no')]) {
      try {
        call();
      } catch (error) {
        guestErrors.push(error.message);
      }
    }
    // Ids that no element has change nothing.
    webFrame.attachGuest(123456);
    webFrame.registerElementResizeCallback(123456, () => {});
    return {
      calls,
      greetings: [document.getElementById('parsed').hello(), made.hello()],
      refused: [webFrame.registerEmbedderCustomElement('browserplugin', { prototype }),
        webFrame.registerEmbedderCustomElement('my-element', { prototype })].map(String),
      guestErrors,
    };
  });
  assert.deepEqual(result, {
    calls: [['created', 'parsed'], ['attached', 'parsed'], ['created', ''], ['attached', 'made'],
      ['changed', 'src', null, 'x'], ['detached', 'made']],
    greetings: ['hello from parsed', 'hello from made'],
    refused: ['undefined', 'undefined'],
    guestErrors: ['Error processing argument 0.', 'Error processing argument 1.'],
  });
});

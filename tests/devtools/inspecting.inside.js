// What the developer tools are pointed at: an element of the page, or its service worker.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { asAnotherUser } = require('../net/peers');
const { serve } = require('../page/site');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const HTML = '<body style="margin: 0"><div style="height: 100px">first</div><p id="wanted" style="margin: 0; height: 100px">second</p>';
const inTools = (page, fn, ...args) => evaluate(page.devToolsWebContents, fn, ...args);

test('inspectElement opens closed tools with the element at that point selected', async (t) => {
  const window = await openWindow(t, { html: HTML, webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  page.inspectElement(20, 150);
  await once(page, 'devtools-opened');
  const selected = () => inTools(page, () => WI.domManager.inspectedNode?.getAttribute('id') ?? null);
  await until(async () => (await selected()) === 'wanted');

  // With the tools open, the next point selects another element.
  page.inspectElement(20, 50);
  await until(async () => (await selected()) === null || (await inTools(page, () => WI.domManager.inspectedNode?.nodeName())) === 'DIV');
  assert.equal(await inTools(page, () => WI.domManager.inspectedNode.nodeName()), 'DIV');
});

test('inspectServiceWorker evaluates inside the worker, and opens nothing without one', async (t) => {
  const site = await serve(t, {
    '/': '<title>worker</title>',
    '/worker.js': (request, response) => {
      response.setHeader('Content-Type', 'text/javascript');
      response.end('self.marker = "in the worker";');
    },
  });
  const window = await openWindow(t, { webPreferences: { nodeIntegration: false } });
  const page = window.webContents;
  window.loadURL(site.url('/'));
  await once(page, 'did-finish-load');
  let opened = 0;
  page.on('devtools-opened', () => opened++);
  page.inspectServiceWorker();
  assert.equal(page.devToolsWebContents, null);

  await evaluate(page, () => navigator.serviceWorker.register('/worker.js').then(() => navigator.serviceWorker.ready));
  assert.equal(opened, 0);
  // The web process offers its worker soon after.
  await until(() => {
    page.inspectServiceWorker();
    return opened > 0;
  });
  // The front end starts again for the worker; a script sent to the page's one would never answer.
  const tools = page.devToolsWebContents;
  await until(() => /debuggableType=service-worker/.test(tools.getURL()) && !tools.isLoading());
  const result = () => inTools(page, async () => (await WI.mainTarget.RuntimeAgent.evaluate('String(self) + " " + self.marker')).result.value);
  assert.equal(await until(result), '[object ServiceWorkerGlobalScope] in the worker');
  // Only web processes learn where their workers go, not the programs that the application starts.
  assert.doesNotMatch(execFileSync('env').toString(), /WEBKIT_INSPECTOR_SERVER/);
});

// The ports that listen on TCP.
const listeningPorts = () => new Set(['tcp', 'tcp6'].flatMap((file) => fs.readFileSync(`/proc/net/${file}`, 'utf8')
  .split('\n').slice(1).map((line) => line.trim().split(/\s+/)).filter((fields) => fields[3] === '0A')
  .map((fields) => parseInt(fields[1].split(':')[1], 16))));

test('another user reaches no listener of the inspector: its address listens nowhere', async (t) => {
  await openWindow(t, { html: HTML, webPreferences: { nodeIntegration: false } });
  // The address that our web processes are given.
  const renderers = fs.readdirSync('/proc').filter((pid) => /^\d+$/.test(pid)).map((pid) => {
    try {
      const parent = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ')[1];
      return parent === String(process.pid) && fs.readFileSync(`/proc/${pid}/environ`, 'utf8').split('\0')
        .find((entry) => entry.startsWith('WEBKIT_INSPECTOR_SERVER='));
    } catch {
      return undefined;
    }
  }).filter(Boolean);
  assert.notEqual(renderers.length, 0);
  const [host, port] = renderers[0].split('=')[1].split(':');
  assert.equal(listeningPorts().has(Number(port)), false);
  const connect = (port, host) => require('node:net').connect(port, host).on('connect', () => console.log('connected'))
    .on('error', (error) => console.log(error.code));
  assert.equal(await asAnotherUser(connect, Number(port), host), 'ECONNREFUSED');
});

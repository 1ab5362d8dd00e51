// Node.js reads OpenSSL's configuration from its own section, `nodejs_conf`, in every process, although the main
// process and the renderers start OpenSSL only as they first use it: whichever use comes first, Node.js's crypto
// module or a page's TLS, reads that section. The configuration here loads OpenSSL's legacy provider, without which
// MD4 is refused.
'use strict';

const assert = require('node:assert/strict');
const net = require('node:net');
const { once } = require('node:events');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { Sandbox } = require('../support/sandbox');

const CONFIGURATION = `
nodejs_conf = nodejs_init
[nodejs_init]
providers = providers
[providers]
default = activated
legacy = activated
[activated]
activate = 1
`;

function hashWithMd4() {
  try {
    require('node:crypto').createHash('md4').update('text').digest('hex');
    return 'hashed';
  } catch (error) {
    return error.code;
  }
}

// Prints what hashWithMd4 gives where FIRST says: in the main process as it starts ("main"), in the main process once
// its page has failed to come over TLS from a server that ends every connection ("page"), or in a preload ("renderer").
function main() {
  const { app, BrowserWindow } = require('vantorin');
  const hash = require('./hash');
  app.on('ready', () => {
    const first = process.env.FIRST;
    if (first === 'main') {
      console.log(hash());
      return app.quit();
    }
    const preload = first === 'renderer' ? `${__dirname}/preload.js` : undefined;
    const window = new BrowserWindow({ show: false, webPreferences: { nodeIntegration: !!preload, preload } });
    require('vantorin').ipc.on('hashed', (event, result) => {
      console.log(result);
      app.quit();
    });
    window.webContents.on('did-fail-load', () => {
      console.log(hash());
      app.quit();
    });
    window.loadURL(first === 'page' ? process.env.SERVER : 'data:text/html,page');
  });
}

test('every process reads OpenSSL\'s configuration from Node.js\'s section, whatever uses OpenSSL first', async (t) => {
  const server = net.createServer((socket) => socket.destroy()).listen(0, '127.0.0.1');
  t.after(() => server.close());
  await once(server, 'listening');
  const desktop = await Desktop.open(t, { windowManager: false });
  desktop.write({ 'openssl.cnf': CONFIGURATION });
  const files = {
    'index.js': main,
    'hash.js': `module.exports = ${hashWithMd4};`,
    'preload.js': 'require("vantorin").ipc.send("hashed", require("./hash")());',
  };
  const cases = [
    { first: 'main', configured: true, answer: 'hashed' },
    { first: 'main', configured: false, answer: 'ERR_OSSL_EVP_UNSUPPORTED' },
    { first: 'page', configured: true, answer: 'hashed' },
    { first: 'renderer', configured: true, answer: 'hashed' },
    { first: 'renderer', configured: false, answer: 'ERR_OSSL_EVP_UNSUPPORTED' },
  ];
  for (const { first, configured, answer } of cases) {
    const env = { FIRST: first, SERVER: `https://127.0.0.1:${server.address().port}/` };
    if (configured) env.OPENSSL_CONF = desktop.path('openssl.cnf');
    const app = await desktop.launch(files, { env }).ended();
    assert.deepEqual([app.code, app.lines.at(-1)], [0, answer], `${JSON.stringify({ first, configured })}\n${app.stderr}`);
  }

  // The script runtime starts OpenSSL as Node.js does.
  const sandbox = new Sandbox(t);
  sandbox.write({ 'openssl.cnf': CONFIGURATION, 'hash.js': `console.log((${hashWithMd4})())` });
  const { code, stdout } = await sandbox.runAsNode(['hash.js'], { env: { OPENSSL_CONF: sandbox.path('openssl.cnf') } });
  assert.deepEqual([code, stdout.trim()], [0, 'hashed']);
});

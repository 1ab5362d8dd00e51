// NODE_EXTRA_CA_CERTS adds its certificates to the roots that TLS trusts, and a file that cannot be read gets Node.js's
// warning, in the script runtime and in the main process. The file is read when the first connection needs it.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { makeCertificate, serve } = require('../net/peers');
const { Desktop } = require('../support/desktop');
const { Sandbox } = require('../support/sandbox');

// Prints how a request to `url` ended, or nothing if there is none.
function request(url) {
  if (!url) return;
  require('node:https').get(url, (response) => console.log(response.statusCode))
    .on('error', (error) => console.log(error.code));
}

async function site(t, sandbox) {
  const authority = makeCertificate(sandbox, 'authority');
  const leaf = makeCertificate(sandbox, 'leaf', { issuer: authority });
  const server = await serve(t, undefined, { key: leaf.key, cert: leaf.cert });
  return { authority: authority.file, url: server.url };
}

test('the script runtime trusts the file\'s certificates, and warns of a missing file only when it connects', async (t) => {
  const sandbox = new Sandbox(t);
  const { authority, url } = await site(t, sandbox);
  sandbox.write({ 'request.js': `(${request})(process.argv[2])` });
  const missing = sandbox.path('missing.pem');
  const warning = `Warning: Ignoring extra certs from \`${missing}\`, load failed: error:80000002:system library::No such file or directory\n`;
  const cases = [
    { file: authority, connects: true, stdout: '200', stderr: '' },
    { file: undefined, connects: true, stdout: 'UNABLE_TO_VERIFY_LEAF_SIGNATURE', stderr: '' },
    { file: missing, connects: true, stdout: 'UNABLE_TO_VERIFY_LEAF_SIGNATURE', stderr: warning },
    { file: missing, connects: false, stdout: '', stderr: '' },
  ];
  for (const { file, connects, ...expected } of cases) {
    const env = file ? { NODE_EXTRA_CA_CERTS: file } : {};
    const { code, stdout, stderr } = await sandbox.runAsNode(['request.js', ...(connects ? [url] : [])], { env });
    assert.deepEqual({ code, stdout: stdout.trim(), stderr }, { code: 0, ...expected }, JSON.stringify({ file, connects }));
  }
});

test('the main process trusts the file\'s certificates', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const { authority, url } = await site(t, desktop);
  const main = `(${request})(${JSON.stringify(url)}); setTimeout(() => require('vantorin').app.quit(), 5000).unref();`;
  const app = await desktop.launch({ 'index.js': main }, { env: { NODE_EXTRA_CA_CERTS: authority } }).ended();
  assert.equal(app.lines[0], '200', app.stderr);
});

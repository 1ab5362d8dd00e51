'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Sandbox, until } = require('../support/sandbox');
const { bodyText, load, openPage } = require('./pages');

// An anonymous FTP server of `files`, read-only.
async function serveFtp(t, files) {
  const sandbox = new Sandbox(t);
  sandbox.write(Object.fromEntries(Object.entries(files).map(([name, contents]) => [`root/${name}`, contents])));
  // The server picks its own port, which no other test can take before it listens.
  const server = sandbox.start('/usr/bin/python3', ['-m', 'pyftpdlib', '-i', '127.0.0.1', '-p', '0', '-d', sandbox.path('root')]);
  const [, port] = await until(() => /starting FTP server on 127\.0\.0\.1:(\d+)/.exec(server.stderr));
  return `ftp://127.0.0.1:${port}`;
}

test('ftp: serves files and listings, and a missing file fails with -6', async (t) => {
  const url = await serveFtp(t, { 'note.txt': 'hello over ftp' });
  const page = openPage(t);
  assert.equal(await load(page, `${url}/note.txt`), 0);
  assert.equal(await bodyText(page), 'hello over ftp');
  assert.equal(await load(page, `${url}/`), 0);
  assert.match(await bodyText(page), / note\.txt\n$/);
  assert.equal(await load(page, `${url}/missing.txt`), -6);
});

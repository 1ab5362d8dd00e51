'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const net = require('node:net');
const { test } = require('node:test');

const { Sandbox, until } = require('../support/sandbox');
const { bodyText, load, openPage } = require('./pages');
const { freePort } = require('./peers');

// An anonymous FTP server of `files`, read-only.
async function serveFtp(t, files) {
  const sandbox = new Sandbox(t);
  sandbox.write(Object.fromEntries(Object.entries(files).map(([name, contents]) => [`root/${name}`, contents])));
  const port = await freePort();
  sandbox.start('/usr/bin/python3', ['-m', 'pyftpdlib', '-i', '127.0.0.1', '-p', String(port), '-d', sandbox.path('root')]);
  await until(async () => {
    const socket = net.connect(port, '127.0.0.1');
    await once(socket, 'connect');
    return socket.destroy();
  });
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

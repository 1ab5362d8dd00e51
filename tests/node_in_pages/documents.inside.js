// An environment lives as long as its document.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const { test } = require('node:test');

const { ipc } = require('vantorin');

const { NodePage } = require('../support/node_page');

test('after each reload the same port is free, and the old document is silent', async (t) => {
  const page = await NodePage.open(t);
  const heard = [];
  ipc.on('life', (event, ...news) => heard.push(news.join(' ')));

  let port = 0;
  for (let round = 0; round < 20; round++) {
    port = await page.run(async (round, port) => {
      const { ipc } = require('vantorin');
      process.on('exit', () => ipc.send('life', round, 'exit'));
      const server = require('net').createServer().listen(port, '127.0.0.1');
      await require('events').once(server, 'listening');
      ipc.send('life', round, 'start');
      // It runs in V8 alone, so only the end of the environment can stop it.
      require('timers').setInterval(ipc.send, 1, 'life', round, 'timer');
      await require('timers/promises').setTimeout(5);
      return server.address().port;
    }, round, port);
    const loaded = once(page.contents, 'did-finish-load');
    page.contents.executeJavaScript('location.reload()');
    await loaded;
  }
  const rounds = heard.map((news) => parseInt(news));
  assert.deepEqual(rounds, [...rounds].sort((a, b) => a - b));
  for (const word of ['exit', 'timer']) {
    assert.equal(new Set(heard.filter((news) => news.endsWith(word))).size, 20, word);
  }
});

test('what Node.js does not catch is reported to the page, which goes on', async (t) => {
  const page = await NodePage.open(t, { 'preload.js': 'throw new Error("in the preload")' });
  assert.deepEqual(await page.run(async () => {
    const next = (emitter, start) => new Promise((resolve) => {
      emitter(resolve);
      start();
    });
    const onWindow = (resolve) => addEventListener('error', ({ error }) => resolve(error.code ?? error.message));
    const onProcess = (resolve) => process.once('uncaughtException', (error) => resolve(`handled ${error.message}`));
    return [
      await next(onWindow, () => setImmediate(() => { throw new Error('callback'); })),
      await next(onWindow, () => require('fs').createReadStream('/absent')),
      await next(onProcess, () => process.nextTick(() => { throw new Error('tick'); })),
    ];
  }), ['callback', 'ENOENT', 'handled tick']);
});

test('process.crash and process.exit end only their renderer, and a new load brings Node.js back', async (t) => {
  const [page, other] = await Promise.all([NodePage.open(t), NodePage.open(t)]);
  const getPid = () => process.pid;
  const otherPid = await other.run(getPid);
  for (const code of ['process.crash()', 'process.exit(3)']) {
    const pid = await page.run(getPid);
    page.contents.executeJavaScript(code);
    await once(page.contents, 'crashed');
    assert.equal(await other.run(getPid), otherPid);
    await page.load();
    assert.notEqual(await page.run(getPid), pid);
  }
});

test('Node.js can start late, after the page has replaced built-ins', async (t) => {
  const page = await NodePage.open(t, {
    'index.html': `<script>
      const Map = 'shadowed';
      Promise = class Polyfill extends Promise {};
      Date = Reflect = Symbol = Proxy = undefined;
    </script>`,
  });
  assert.equal(await page.run(async () => (await require('fs').promises.stat('/')).mtime.getTime() > 0), true);
});

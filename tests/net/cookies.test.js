'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');

// Lists the cookies of each partition that PARTITIONS names, and with SET first gives each a lasting and a session one.
function keepCookies() {
  const { app, session } = require('vantorin');
  const call = (cookies, method, details) => new Promise((resolve, reject) => {
    cookies[method](details, (error, value) => (error ? reject(new Error(error)) : resolve(value)));
  });
  app.on('ready', async () => {
    for (const partition of JSON.parse(process.env.PARTITIONS)) {
      const { cookies } = session.fromPartition(partition);
      if (process.env.SET) {
        const url = 'http://localhost/';
        await call(cookies, 'set', { url, name: 'lasting', value: partition, expirationDate: Date.now() / 1000 + 600 });
        await call(cookies, 'set', { url, name: 'session', value: partition });
      }
      const list = await call(cookies, 'get', {});
      console.log(`${partition}: ${list.map(({ name, value }) => `${name}=${value}`).sort().join(' ')}`);
    }
    app.quit();
  });
}

test('after a restart only the lasting cookies of partitions on disk remain', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  const run = async (env) => (await desktop.launch({ 'index.js': keepCookies }, {
    env: { PARTITIONS: JSON.stringify(['persist:kept', 'memory', '']), ...env },
  }).ended()).lines;

  assert.deepEqual(await run({ SET: '1' }), [
    'persist:kept: lasting=persist:kept session=persist:kept',
    'memory: lasting=memory session=memory',
    ': lasting= session=',
  ]);
  assert.deepEqual(await run({}), ['persist:kept: lasting=persist:kept', 'memory: ', ': lasting=']);
});

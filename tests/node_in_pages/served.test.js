// Where a page that is no file finds its modules: in the application, however it was started.
'use strict';

const assert = require('node:assert/strict');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { BUILD, EXECUTABLE } = require('../support/sandbox');

function serveAndLoad() {
  const { app, BrowserWindow, ipc } = require('vantorin');
  const page = `<script>
    const { ipc } = require('vantorin');
    try {
      ipc.send('found', require('./helper'), require('dep'), __filename);
    } catch (error) {
      ipc.send('found', String(error));
    }
  </script>`;
  const server = require('node:http').createServer((request, response) => response.end(page));
  ipc.on('found', (event, ...found) => {
    console.log(JSON.stringify(found));
    app.quit();
  });
  app.on('ready', () => {
    server.listen(0, '127.0.0.1', () => {
      new BrowserWindow({ show: false }).loadURL(`http://127.0.0.1:${server.address().port}/`);
    });
  });
}

test('a page served over http requires from the application, started as a folder or an archive from elsewhere', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  desktop.write({
    'project/package.json': { name: 'served' },
    'project/index.js': serveAndLoad,
    'project/helper.js': 'module.exports = "helper";',
    'project/node_modules/dep/index.js': 'module.exports = "dep";',
    // What the working directory holds must not be found instead.
    'helper.js': 'module.exports = "the working directory\'s";',
    'node_modules/dep/index.js': 'module.exports = "the working directory\'s";',
  });
  await desktop.run(path.join(BUILD, 'out/zarn'), ['pack', 'project', 'project.zarn']);
  for (const application of ['project', 'project.zarn']) {
    const { stdout, stderr } = await desktop.run(EXECUTABLE, [application]);
    assert.deepEqual(JSON.parse(stdout), ['helper', 'dep', desktop.path(application, '[page]')], stderr);
  }
});

// How long `require` of real packages takes from an archive, against the same tree in a folder.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');

const { BUILD, Sandbox } = require('../tests/support/sandbox');
const { medians, report } = require('./support/measure');

function program() {
  const start = performance.now();
  // Each category loads its functions from files of their own.
  for (const name of ['array', 'collection', 'function', 'lang', 'math', 'object', 'seq', 'string', 'util']) {
    require(`lodash/${name}`);
  }
  for (const name of ['fs-extra', 'glob', 'react', 'react-dom/server']) require(name);
  console.log(JSON.stringify({ milliseconds: performance.now() - start, files: Object.keys(require.cache).length }));
}

async function main(sandbox) {
  fs.cpSync(path.join(__dirname, '../tests/node_modules'), sandbox.path('app/node_modules'), {
    recursive: true,
    verbatimSymlinks: true,
  });
  sandbox.write({ 'app/index.js': program });
  assert.equal((await sandbox.run(path.join(BUILD, 'out/zarn'), ['pack', 'app', 'app.zarn'])).code, 0);

  const load = async (root) => JSON.parse((await sandbox.runAsNode([root])).stdout);
  const time = (root) => async () => (await load(root)).milliseconds;
  const { folder, archive } = await medians({ folder: time('app'), archive: time('app.zarn') });
  report('files loaded', (await load('app.zarn')).files, { atLeast: 500 });
  report('from a folder', folder, { unit: 'ms' });
  report('from an archive', archive, { unit: 'ms' });
  report('archive / folder', archive / folder, { atMost: 1.1 });
}

const sandbox = new Sandbox();
main(sandbox).finally(() => sandbox.close());

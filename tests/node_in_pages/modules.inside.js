// A page's globals and its module loader, on files, archives and real packages.
'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { text } = require('node:stream/consumers');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { archive } = require('../support/archive');
const { NodePage } = require('../support/node_page');
const { BUILD } = require('../support/sandbox');

test('a page requires its own module, serves a socket, runs a program and shares a Buffer; its iframe cannot', async (t) => {
  const page = await NodePage.open(t, {
    'my pages/é.html': `<meta http-equiv="Content-Security-Policy" content="script-src 'unsafe-inline'">
      <script>history.replaceState(null, '', '#elsewhere'); require('./greet')('page')</script>
      <iframe src="frame.html"></iframe>`,
    'my pages/greet.js': 'module.exports = (name) => { document.title = `hello ${name}`; };',
    'my pages/frame.html': '<script>var types = [typeof require, typeof process, typeof Buffer]</script>',
  });
  const file = page.sandbox.path('my pages/é.html');
  await page.load(`${pathToFileURL(file)}?query`);

  const { port, ...seen } = await page.run(async () => {
    const server = require('net').createServer((socket) => socket.end(document.title)).listen(0, '127.0.0.1');
    await require('events').once(server, 'listening');
    const bytes = require('child_process').execFileSync('echo', ['-n', 'child']);
    return {
      port: server.address().port,
      globals: [__filename, __dirname, global === window, process.type, require.main === module],
      blob: await new Blob([bytes]).text(),
      random: crypto.getRandomValues(bytes).toString() !== 'child',
      frame: frames[0].types,
    };
  });
  assert.deepEqual(seen, {
    globals: [file, path.dirname(file), true, 'renderer', true],
    blob: 'child',
    random: true,
    frame: ['undefined', 'undefined', 'undefined'],
  });
  assert.equal(await text(net.connect(port, '127.0.0.1')), 'hello page');
});

test('modules resolve, relate and fail as they do in Node.js', async (t) => {
  const page = await NodePage.open(t, {
    'a.js': '#!/usr/bin/env node\nexports.module = module; exports.b = require("./b"); exports.isThis = this === exports;',
    'b.js': 'exports.early = Object.keys(require("./a")); exports.parent = module.parent.filename;',
    'data.json': '\uFEFF{"list": [1]}',
    'bad.json': '{',
    'syntax.js': '\n\nlet let;',
    'throws.js': 'window.runs = (window.runs ?? 0) + 1;\nthrow new Error("broken");',
    'note.txt': 'text',
    'callers.js': () => {
      const holder = {};
      Error.prepareStackTrace = (error, sites) => sites;
      Error.captureStackTrace(holder);
      Error.prepareStackTrace = undefined;
      module.exports = [holder.stack[0].getFileName(), holder.stack[0].getLineNumber()];
    },
    'node_modules/mapped/package.json': { exports: { './feature': { require: './lib/feature.js' } } },
    'node_modules/mapped/lib/feature.js': 'module.exports = typeof document.body;',
    'addon.node': fs.readFileSync(`${BUILD}/tests/addon.node`),
    ...archive('packed.zarn', { 'index.js': 'module.exports = require("dep");', 'node_modules/dep/index.json': '"packed"' }),
  });

  await page.run(() => {
    const assert = require('node:assert/strict');
    const here = (name) => `${__dirname}/${name}`;

    const a = require('./a');
    assert.deepEqual([a.isThis, a.b], [true, { early: ['module'], parent: here('a.js') }]);
    assert.ok(a.module.parent === module && module.children.includes(a.module) && require.cache[here('a.js')] === a.module);
    assert.equal(a.module.paths[0], here('node_modules'));
    delete require.cache[require.resolve('./a')];
    assert.notEqual(require('./a'), a);

    assert.deepEqual([require('./data'), require('mapped/feature'), require('./packed.zarn'), require('./callers')],
      [{ list: [1] }, 'object', 'packed', [here('callers.js'), 4]]);
    assert.equal(require('./addon').lengthOf([1, 2]), 2);
    assert.equal(require('module').createRequire(here('node_modules/x.js'))('../data'), require('./data'));
    require.extensions['.txt'] = (owner, file) => owner._compile(`module.exports = ${JSON.stringify(file)}`, file);
    assert.equal(require('./note'), here('note.txt'));

    assert.throws(() => require('absent'), { code: 'MODULE_NOT_FOUND' });
    assert.throws(() => require('mapped/lib/feature'), { code: 'ERR_PACKAGE_PATH_NOT_EXPORTED' });
    assert.throws(() => require('./bad'), { name: 'SyntaxError', message: /bad\.json: / });
    assert.throws(() => require('./syntax'), { name: 'SyntaxError', stack: /syntax\.js:3/ });
    for (let i = 0; i < 2; i++) assert.throws(() => require('./throws'), { message: 'broken', stack: /throws\.js:2/ });
    assert.equal(window.runs, 2);
  });
});

test('packages from npm work unmodified', async (t) => {
  const page = await NodePage.open(t);
  fs.symlinkSync(path.join(__dirname, '../node_modules'), page.sandbox.path('node_modules'));

  const results = await page.run(async () => {
    const [$, _, files, { glob }, React] = ['jquery', 'lodash', 'fs-extra', 'glob', 'react'].map(require);
    const folder = `${__dirname}/tree`;
    await Promise.all(['a/one', 'a/b/two'].map((name) => files.outputJson(`${folder}/${name}.json`, { name })));
    await files.copy(`${folder}/a`, `${folder}/copy`);
    const names = _.sortBy(await glob('copy/**/*.json', { cwd: folder }));

    function List() {
      const [chosen, choose] = React.useState('nothing');
      const open = async (name) => choose((await files.readJson(`${folder}/${name}`)).name);
      return [React.createElement('h1', { key: '' }, chosen),
        ...names.map((name) => React.createElement('button', { key: name, onClick: () => open(name) }, name))];
    }
    const changed = () => new Promise((resolve) => {
      new MutationObserver(resolve).observe(document.body, { childList: true, characterData: true, subtree: true });
    });
    require('react-dom/client').createRoot($('<div>').appendTo('body')[0]).render(React.createElement(List));
    await changed();
    $('button').first().trigger('click');
    await changed();
    return [names, $('h1').text(), _.isPlainObject(process.versions), _.cloneDeep(require('path').parse('/a')).base];
  });
  assert.deepEqual(results, [['copy/b/two.json', 'copy/one.json'], 'a/b/two', true, 'a']);
});

test('a page that is no file has Node.js too, and hears of its errors in full', async (t) => {
  const server = require('node:http').createServer((request, response) => response.end('<!doctype html><body>'));
  await once(server.listen(0, '127.0.0.1'), 'listening');
  t.after(() => server.close());
  const page = await NodePage.open(t);
  await page.load(`http://127.0.0.1:${server.address().port}/`);
  assert.match(await page.run(() => new Promise((resolve) => {
    onerror = resolve;
    setTimeout(() => require('fs').readFileSync('/absent'));
  })), /ENOENT/);
});

// As RequireJS does, it leaves a `require` that the page already has alone.
const AMD_LOADER = `var require, define;
(function () {
  const modules = {};
  const load = (names, callback) => callback(...names.map((name) => modules[name]));
  define = (name, names, factory) => { modules[name] = factory(...names.map((other) => modules[other])); };
  define.amd = {};
  if (typeof require === 'undefined') require = Object.assign(load, { config() {} });
})();`;

test('a page that brings an AMD loader works once its preload moves Node.js aside, as documented', async (t) => {
  const files = {
    'index.html': `<!doctype html><body>
      <script>var errors = []; addEventListener('error', (event) => errors.push(event.message));</script>
      <script src="loader.js"></script>
      <script src="greeting.js"></script>
      <script src="template.js"></script>
      <script>require.config({ baseUrl: '.' });
        require(['greeting', 'template'], (...parts) => (window.greeted = parts.join(' ')));</script>`,
    'loader.js': AMD_LOADER,
    // The way of jQuery and many another: CommonJS first, then AMD.
    'greeting.js': `(function (factory) {
      if (typeof module === 'object' && module.exports) module.exports = factory();
      else if (typeof define === 'function' && define.amd) define('greeting', [], factory);
    })(() => 'hello');`,
    // The way of RequireJS's text plugin: a page with process.versions.node is taken for Node.js, and read with fs.
    'template.js': `define('template', [], () =>
      typeof process !== 'undefined' && process.versions?.node ? require.nodeRequire('fs') : 'world');`,
    // The application's modules keep Node.js's globals once the page's have gone.
    'facts.js': `module.exports = () => [process.platform, Buffer.from('ok').toString('hex'), typeof setImmediate];`,
  };
  const preload = `window.nodeRequire = require;
    window.nodeProcess = process;
    delete window.require;
    delete window.module;
    delete window.exports;
    delete window.process;
    window.report = nodeRequire('vantorin').ipc.send;`;
  const seen = async (withPreload) => {
    const page = await NodePage.open(t, withPreload ? { ...files, 'preload.js': preload } : files);
    return page.run(() => [window.greeted, errors, typeof nodeRequire === 'function' && nodeRequire('./facts.js')()]);
  };
  assert.deepEqual(await seen(true), ['hello world', [], ['linux', '6f6b', 'function']]);
  const [greeted, errors, hasNode] = await seen(false);
  assert.deepEqual([greeted, hasNode], [null, false]);
  assert.match(errors.at(-1), /^TypeError: require\.config is not a function\./);
});

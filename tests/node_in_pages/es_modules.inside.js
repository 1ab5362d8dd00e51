// ES modules in pages: imports resolve as Node.js resolves them in a page with integration, and as the web does
// without it.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { archive } = require('../support/archive');
const { NodePage } = require('../support/node_page');

// An ES-module-only package with an ES-module dependency of its own, a CommonJS one and built-in modules, whose
// `exports` and `imports` have conditions for require as well.
const PACKAGES = {
  'node_modules/esm-only/package.json': {
    type: 'module',
    exports: { '.': { import: './main.js', require: './absent.cjs' }, './extra': './lib/extra.mjs', './parts/*': './parts/*' },
    imports: { '#own': { import: './lib/own.js', default: './absent.js' } },
  },
  'node_modules/esm-only/main.js': `import shout from 'esm-dep';
    import own from '#own';
    import cjs from 'cjs-dep';
    import { readFileSync } from 'node:fs';
    import path from 'path';
    export const seen = [shout('hi'), own, cjs.named, typeof readFileSync, path.sep, import.meta.url.endsWith('/main.js')];
    export let count = 0;
    export const add = () => ++count;`,
  'node_modules/esm-only/lib/own.js': 'export default "own";',
  'node_modules/esm-only/lib/extra.mjs': 'export { count } from "esm-only";',
  'node_modules/esm-only/parts/part.js': 'export default "part";',
  'node_modules/esm-only/node_modules/esm-dep/package.json': { exports: './shout.mjs' },
  'node_modules/esm-only/node_modules/esm-dep/shout.mjs': 'export default (text) => text.toUpperCase();',
  'node_modules/cjs-dep/index.js': 'exports.named = "cjs"; exports.isPage = typeof document === "object";',
  // Packages that Node.js refuses cost the others nothing.
  'node_modules/broken/package.json': '{',
  'node_modules/odd/package.json': { exports: { '.': null, './*': 5 }, imports: 'x' },
  'node_modules/@scope/odd/package.json': { exports: [], imports: { '#x': {} } },
};

// Runs in the page: what the package gives, and whether its other paths reach the same instance.
async function usePackage() {
  const load = (specifier) => import(specifier);
  const main = await load('esm-only');
  main.add();
  const [extra, part, byPath] = await Promise.all(
    ['esm-only/extra', 'esm-only/parts/part.js', './node_modules/esm-only/main.js'].map(load));
  // Not among the package's exports.
  const hidden = await load('esm-only/lib/own.js').then(() => 'loaded', (error) => `${error}`);
  return { seen: main.seen, count: [main.count, extra.count], part: part.default, same: byPath === main, hidden };
}
const EXPECTED = {
  seen: ['HI', 'own', 'cjs', 'function', '/', true],
  count: [1, 1],
  part: 'part',
  same: true,
  hidden: "TypeError: Module name, 'esm-only/lib/own.js' does not resolve to a valid URL.",
};

test('a page script and a required module import an ES-module package from a folder', async (t) => {
  const page = await NodePage.open(t, {
    ...PACKAGES,
    'loader.js': 'module.exports = (specifier) => import(specifier);',
    'sub/nested.js': 'module.exports = () => import("../node_modules/esm-only/lib/own.js");',
    // Laid out as pnpm does: the package is a link, and its dependency lies beside its real folder.
    'store/node_modules/linked/package.json': { type: 'module', main: 'index.js' },
    'store/node_modules/linked/index.js': 'export { default } from "store-dep";',
    'store/node_modules/store-dep/index.mjs': 'export default import.meta.url;',
    'store/node_modules/store-dep/package.json': { main: 'index.mjs' },
  });
  fs.symlinkSync('../store/node_modules/linked', page.sandbox.path('node_modules/linked'));
  assert.deepEqual(await page.run(usePackage), EXPECTED);

  // The page's first load of each counts, so a fresh document for each, which also sees the link.
  await page.load();
  assert.deepEqual(await page.run(async () => {
    const load = require('./loader');
    const seen = await (async () => {
      const main = await load('esm-only');
      main.add();
      return [main.seen, main.count, (await load('esm-only/extra')).count, (await import('esm-only')) === main];
    })();
    const cjs = await load('cjs-dep');
    const fs = await load('fs');
    return {
      seen,
      cjs: [cjs.default === require('cjs-dep'), cjs.default.isPage],
      builtins: [fs.default === require('fs'), fs.readFileSync === require('fs').readFileSync, (await load('node:fs')) === fs],
      nested: (await require('./sub/nested')()).default,
      linked: (await load('linked')).default,
    };
  }), {
    seen: [EXPECTED.seen, 1, 1, true],
    cjs: [true, true],
    builtins: [true, true, true],
    nested: 'own',
    linked: pathToFileURL(page.sandbox.path('store/node_modules/store-dep/index.mjs')).href,
  });
});

test('a page in an archive imports the package from the archive, and a module page imports it statically', async (t) => {
  const page = await NodePage.open(t, archive('app.zarn', {
    ...PACKAGES,
    'index.html': '<script>0</script>',
    // Nothing but the module script needs Node.js here.
    'module.html': `<script type="module">
      import { seen } from 'esm-only'; import { readFileSync } from 'fs';
      window.seen = [seen, typeof readFileSync];
      dispatchEvent(new Event('seen'));
    </script><script type="module">import 'absent-package';</script>`,
  }));
  await page.load(pathToFileURL(page.sandbox.path('app.zarn/index.html')).href);
  assert.deepEqual(await page.run(async () => {
    const main = await import('esm-only');
    return [main.seen, __filename];
  }), [EXPECTED.seen, page.sandbox.path('app.zarn/index.html')]);

  await page.load(pathToFileURL(page.sandbox.path('app.zarn/module.html')).href);
  // A module script may run after the load has finished.
  const seen = await page.run(async () => window.seen ?? new Promise((resolve) =>
    addEventListener('seen', () => resolve(window.seen))));
  assert.deepEqual(seen, [EXPECTED.seen, 'function']);
});

test('a page without integration keeps the web\'s rules', async (t) => {
  const page = await NodePage.open(t, {
    ...PACKAGES,
    'preload.js': 'window.report = require("vantorin").ipc.send;',
  }, { nodeIntegration: false });
  assert.deepEqual(await page.run(async () => {
    const failures = [];
    for (const specifier of ['esm-only', 'node:fs', './node_modules/esm-only/main.js']) {
      failures.push(await import(specifier).then(() => 'loaded', (error) => `${error}`));
    }
    return [typeof require, ...failures];
  }), [
    'undefined',
    "TypeError: Module name, 'esm-only' does not resolve to a valid URL.",
    'TypeError: Importing a module script failed.',
    "TypeError: Module name, 'esm-dep' does not resolve to a valid URL.",
  ]);
});

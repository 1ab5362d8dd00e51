// The first script of a page's environment: gives the page its globals and runs the preload script.
//
// Like the rest of the library it runs in V8. The files in ../page run in the page, as do the application's modules.
'use strict';

const { isGuarded, page, runInPage, seal } = require('./bridge');
const { createPageModule, makeRequire } = require('./page-modules');
const { reportError } = require('./page-process');
require('./native-modules');

const pageModule = createPageModule(page.host.url);
const globals = {
  require: makeRequire(pageModule),
  module: pageModule,
  __filename: pageModule.filename,
  __dirname: pageModule.path,
  process,
  Buffer,
  setImmediate,
  clearImmediate,
};
const { provide, withdraw } = page.host;
for (const [name, value] of Object.entries(globals)) provide(name, value);

runInPage(require('../page/web-apis'), require('./page-helpers'));
// Only a page with integration may embed guests, and only its imports follow Node.js.
if (!isGuarded) {
  require('./web-view');
  try {
    require('./page-imports')(pageModule);
  } catch (error) {
    reportError(error);
  }
}

// A Buffer that an untrusted page is given must not lead to other data.
if (isGuarded) Object.assign(Buffer, { poolSize: 0, allocUnsafe: Buffer.alloc, allocUnsafeSlow: Buffer.alloc });

const preload = process.argv.findLast((argument) => argument.startsWith('--preload='))?.slice('--preload='.length);
try {
  if (preload) pageModule.require(preload);
} catch (error) {
  reportError(error);
} finally {
  if (isGuarded) {
    withdraw();
    seal();
  }
}

// A script of the build: writes the names that each built-in module of Node.js exports to the file it is given. A
// page imports a built-in module by those names before the page has loaded it (lib/renderer/lib/page-imports.js),
// each as a constant of its own, so the list has only those that can name one.
//
//   VANTORIN_RUN_AS_NODE=1 vantorin tools/builtin_exports.js FILE
'use strict';

const fs = require('node:fs');
const { builtinModules } = require('node:module');

const names = {};
for (const name of builtinModules.filter((builtin) => /^[a-z]/.test(builtin))) {
  names[name] = Object.keys(require(name)).filter((key) => {
    try {
      return key !== 'default' && Boolean(new Function(`const { ${key} } = {};`));
    } catch {
      return false;
    }
  });
}
fs.writeFileSync(process.argv[2], `${JSON.stringify(names)}\n`);

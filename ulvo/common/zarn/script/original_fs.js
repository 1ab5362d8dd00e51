// `fs` without archive support. Its parts call one another, so all of them are compiled afresh.
'use strict';

const { createPrivateRequire } = require('internal/ulvo/patching');
const { originalBinding } = require('internal/ulvo/zarn/module_loader');

// The watchers read no files, and can be compiled only once.
const isCopied = (id) => /^(internal\/)?fs(\/|$)/.test(id) && id !== 'internal/fs/watchers';

module.exports = createPrivateRequire(isCopied, originalBinding)('fs');

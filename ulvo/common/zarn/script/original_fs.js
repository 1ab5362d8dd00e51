// `fs` without archive support. Its parts call one another, so all of them are compiled afresh.
'use strict';

const { createPrivateRequire } = require('internal/ulvo/patching');
const { originalBinding } = require('internal/ulvo/zarn/module_loader');

module.exports = createPrivateRequire((id) => /^(internal\/)?fs(\/|$)/.test(id), originalBinding)('fs');

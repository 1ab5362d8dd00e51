// `fs` without archive support. The parts that call back into it are compiled afresh with it.
'use strict';

const { createPrivateRequire } = require('internal/ulvo/patching');
const { originalBinding } = require('internal/ulvo/zarn/module_loader');

const PARTS = /^fs(\/promises)?$|^internal\/fs\/(cp\/.+|promises|rimraf|streams|utils)$/;

module.exports = createPrivateRequire((id) => PARTS.test(id), originalBinding)('fs');

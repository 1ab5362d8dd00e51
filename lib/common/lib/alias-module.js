'use strict';

const Module = require('module');

// Makes `require(name)` load `file`, from any module.
module.exports = function aliasModule(name, file) {
  const resolveFilename = Module._resolveFilename;
  Module._resolveFilename = function (request, ...rest) {
    return request === name ? file : resolveFilename.call(this, request, ...rest);
  };
};

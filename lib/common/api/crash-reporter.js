'use strict';

const { spawn } = require('child_process');
const path = require('path');

const binding = process.binding('ulvo_common_crash_reporter');

// What the last `start` was given.
let started = null;

// Where the service keeps the dumps of the application, and their upload log.
function crashDirectory() {
  return started.extra['breakpad-dump-location'] || binding._getCrashDirectory(started.productName);
}

// The service is a process of this executable in a role of its own, which outlives nobody: it ends a second after
// the last process that it serves. A second one leaves the first alone.
function startService({ productName, submitURL }) {
  const env = { ...process.env, ULVO_SHELL_INTERNAL_CRASH_SERVICE: '1' };
  delete env.VANTORIN_RUN_AS_NODE;
  delete env.ULVO_SHELL_INTERNAL_RUN_AS_NODE;
  const args = [`--application-name=${productName}`, '--v=1'];
  // Whether a dump is uploaded is each process's own choice, which it tells the service.
  if (submitURL) args.push(`--reporter-url=${submitURL}`);
  spawn(process.execPath, args, { env, detached: true, stdio: 'ignore' }).unref();
}

const crashReporter = {
  start(options) {
    if (options === null || typeof options !== 'object') throw new TypeError('crashReporter.start: the options are not an object');
    const {
      productName = 'Vantorin', companyName = '', submitURL = '', autoSubmit = true, extra = {},
    } = options;
    if (typeof productName !== 'string' || !productName || /[/\0]/.test(productName)) {
      throw new TypeError('crashReporter.start: productName must be a name');
    }
    if (extra === null || typeof extra !== 'object') throw new TypeError('crashReporter.start: extra is not an object');
    started = { productName, submitURL, autoSubmit: !!autoSubmit, extra };
    startService(started);
    // After the dump the process just ends, without the system's own handling of the crash.
    binding.start(productName, `${companyName}`, `${submitURL}`, !!autoSubmit, false, extra);
  },

  getUploadedReports() {
    if (!started) return [];
    return binding._getUploadedReports(path.join(crashDirectory(), 'uploads.log'));
  },
};

module.exports = crashReporter;

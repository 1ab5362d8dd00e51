// The first script of the main process: sets up `require('vantorin')` and runs the application's main script.
'use strict';

const Module = require('module');

const aliasModule = require('../../common/lib/alias-module');
const app = require('../api/app');
const findApplication = require('./application');

// Native code may make page objects and sessions whether or not the application has asked for their modules.
require('../api/web-contents');

function fail(reason) {
  console.error(reason);
  process.exit(1);
}

aliasModule('vantorin', require.resolve('./vantorin'));

let application;
try {
  application = findApplication();
} catch (error) {
  fail(error.message);
}
// Pages that are no files resolve their modules from there.
process.binding('ulvo_browser_app').setApplicationFolder(application.folder);
app.setName(application.name);
app.setVersion(application.version);

try {
  Module._load(application.main, null, /* isMain */ true);
} catch (error) {
  fail(error);
}

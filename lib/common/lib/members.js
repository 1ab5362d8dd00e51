// The members of `require('vantorin')` that the main script and pages have in common, by path within the library.
'use strict';

module.exports = {
  clipboard: 'common/api/clipboard',
  crashReporter: 'common/api/crash-reporter',
  nativeImage: 'common/api/native-image',
  shell: 'common/api/shell',
};

// The members of `require('vantorin')` that the main script and pages have in common, by path within the library.
'use strict';

module.exports = {};

// The windows that are open, kept even where the application holds no reference to them, and the menu that each new
// one gets.
'use strict';

module.exports = { windows: new Set(), applicationMenu: null };

// Runs before the main script. `require` is Node.js's internal one.
(function bootstrap(process, require) {
  'use strict';

  const nodeBinding = process.binding;
  process.binding = function binding(name) {
    return `${name}`.startsWith('ulvo_') ? process._linkedBinding(name) : nodeBinding(name);
  };

  require('module').runMain(require('path').resolve(process.argv[1]));
});

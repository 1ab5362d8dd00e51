'use strict';

// Makes an object whose members load on first use. `files` maps each member's name to its path within the library.
module.exports = function lazyMembers(files) {
  const members = {};
  for (const [name, file] of Object.entries(files)) {
    Object.defineProperty(members, name, { enumerable: true, get: () => require(`../../${file}`) });
  }
  return members;
};

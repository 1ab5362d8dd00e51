// Acts as another user, nobody, for the tests of what another user can reach. As root it needs nothing else;
// otherwise it goes through sudo, as the tests' set-up does, and needs sudo to ask no password.
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');

const NOBODY = 65534;
const isRoot = process.getuid() === 0;
const sudo = (args, options) => execFileSync('sudo', ['--non-interactive', ...args], options);

// The command and arguments that run `program` as nobody.
function asNobody(program, args) {
  const user = ['-u', 'nobody', '--', program, ...args];
  return isRoot ? ['runuser', user] : ['sudo', ['--non-interactive', ...user]];
}

// Gives a file or folder to nobody.
function giveToNobody(file) {
  if (isRoot) fs.chownSync(file, NOBODY, NOBODY);
  else sudo(['chown', `${NOBODY}:${NOBODY}`, file]);
}

module.exports = { asNobody, giveToNobody };

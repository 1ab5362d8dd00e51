// What scripts/run installs, on a bare machine, for its first run without a display.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const PACKAGES = path.join(__dirname, '../../scripts/packages');

// As scripts/setup reads a list.
const readList = (name) => fs.readFileSync(path.join(PACKAGES, name), 'utf8').replace(/#.*/g, '').split(/\s+/).filter(Boolean);

const ownerOf = (program) => execFileSync('dpkg', ['-S', execFileSync('which', [program], { encoding: 'utf8' }).trim()],
  { encoding: 'utf8' }).split(':')[0];
const isEssential = (name) => execFileSync('dpkg-query', ['-W', '-f', '${Essential}', name], { encoding: 'utf8' }) === 'yes';

test('without a display, scripts/run installs every program that xvfb-run starts, recommended ones included', () => {
  const installed = new Set([...readList('build'), ...readList('run')]);
  // Set-up installs no recommended packages, and xvfb only recommends xauth.
  for (const program of ['xvfb-run', 'Xvfb', 'xauth', 'mcookie', 'getopt']) {
    const owner = ownerOf(program);
    assert.ok(installed.has(owner) || isEssential(owner), `${program} comes from ${owner}, which scripts/run does not install`);
  }
});

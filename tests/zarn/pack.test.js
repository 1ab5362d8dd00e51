// The `zarn pack` command.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');

const { archive, executable, link, unpacked } = require('../support/archive');
const { BUILD, Sandbox } = require('../support/sandbox');

const zarn = (sandbox, ...args) => sandbox.run(`${BUILD}/out/zarn`, args);

function parse(bytes) {
  const table = JSON.parse(bytes.toString('utf8', 16, 16 + bytes.readUInt32LE(12)));
  return { table, data: bytes.subarray(8 + bytes.readUInt32LE(4)) };
}

test('it writes what the independent writer does, the same every time', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({
    'in/z/ü': 'last', 'in/run': '#!', 'in/empty': '', 'in/a.node': 'A', 'in/z/b.node': 'B', 'in/media/c': 'C',
  });
  fs.chmodSync(sandbox.path('in/run'), 0o755);
  fs.symlinkSync('../run', sandbox.path('in/z/link'));
  const expected = archive('in/out.zarn', {
    'a.node': unpacked('A'), 'empty': '', 'media/c': unpacked('C'), 'run': executable('#!'),
    'z/b.node': unpacked('B'), 'z/link': link('run'), 'z/ü': 'last',
  });

  // The output lies in the folder, and must not be packed by the second run.
  async function pack() {
    const globs = ['--unpack', '**/*.node', '--unpack', 'media'];
    const { code, stderr } = await zarn(sandbox, 'pack', 'in', 'in/out.zarn', ...globs);
    assert.equal(code, 0, stderr);
    return fs.readFileSync(sandbox.path('in/out.zarn'));
  }
  const first = await pack();
  assert.deepEqual(await pack(), first);
  for (const [name, bytes] of Object.entries(expected)) {
    const read = name.endsWith('.zarn') ? parse : String;
    assert.deepEqual(read(fs.readFileSync(sandbox.path(name))), read(bytes));
  }
});

test('a failure says why and leaves the earlier archive', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({ 'out/a.zarn': 'earlier', 'backslash/a\\b': '', 'escaping/file': '' });
  fs.symlinkSync('../out', sandbox.path('escaping/link'));
  const cases = [
    [['pack', 'missing', 'out/a.zarn'], 1, /missing: no such folder/],
    [['pack', 'escaping', 'out/a.zarn'], 1, /link: links to outside/],
    [['pack', 'backslash', 'out/a.zarn'], 1, /backslash in a name/],
    [['pack', 'escaping', 'out/a.zarn', '--unpack'], 2, /^Usage/],
  ];
  for (const [args, code, message] of cases) {
    const program = await zarn(sandbox, ...args);
    assert.equal(program.code, code);
    assert.match(program.stderr, message);
  }
  assert.deepEqual(fs.readdirSync(sandbox.path('out')), ['a.zarn']);
  assert.equal(fs.readFileSync(sandbox.path('out/a.zarn'), 'utf8'), 'earlier');
});

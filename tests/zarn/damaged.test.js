// Archives that are cut short, corrupted or made to mislead.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { test } = require('node:test');

const { archive, frame, link, rawNode } = require('../support/archive');
const { Sandbox } = require('../support/sandbox');

test('an unreadable header makes the package invalid, and the log says why', async (t) => {
  const withWord = (index, word) => {
    const bytes = frame('{"files":{}}');
    bytes.writeInt32LE(word, 4 * index);
    return bytes;
  };
  const cases = [
    [Buffer.alloc(7), 'Failed to read header size from '],
    [withWord(0, 0), 'Failed to parse header size from '],
    [withWord(0, 8), 'Failed to parse header size from '],
    [withWord(1, -1), 'Failed to read header from '],
    [withWord(1, 0), 'Failed to parse header from '],
    [withWord(2, 15), 'Failed to parse header from '],
    [withWord(3, -1), 'Failed to parse header from '],
    [frame('{"files":'), 'Failed to parse header: [json'],
    [frame('['.repeat(200_000) + ']'.repeat(200_000)), 'Failed to parse header: \n'],
  ];
  const sandbox = new Sandbox(t);
  cases.forEach(([bytes], i) => sandbox.write({ [`bad/${i}.zarn`]: bytes }));
  execFileSync('mkfifo', [sandbox.path('bad/pipe.zarn')]);

  const { stderr } = await sandbox.checkAsNode(async (assert, fs) => {
    for (const name of fs.readdirSync('bad')) {
      fs.writeSync(2, '\f');
      const [path, error] = [`bad/${name}/x`, { message: `Invalid package bad/${name}` }];
      assert.throws(() => fs.readFileSync(path), error);
      assert.throws(() => fs.openSync(path), error);
      await assert.rejects(fs.promises.readdir(path), error);
      assert.equal(await new Promise((resolve) => fs.exists(path, resolve)), false);
      assert.throws(() => require(`./${path}`), { code: 'MODULE_NOT_FOUND' });
    }
  }, ['--enable-logging']);
  const logs = stderr.split('\f').slice(1);
  cases.forEach(([, line], i) => assert.ok(logs[i].includes(line), `${line} in ${logs[i]}`));
});

test('unsound entries, endless links and missing bytes fail their reads', async (t) => {
  const { 'a.zarn': whole } = archive('a.zarn', {
    'fine': 'fine',
    'plus': rawNode({ size: 4, offset: '+0' }),
    'unreadable/negative': rawNode({ size: -1, offset: '0' }),
    'unreadable/huge': rawNode({ size: 5e9, offset: '0' }),
    'unreadable/fraction': rawNode({ size: 1.5, offset: '0' }),
    'unreadable/number': rawNode({ size: 1, offset: 0 }),
    'unreadable/spaced': rawNode({ size: 1, offset: ' 0' }),
    'unreadable/wrapping': rawNode({ size: 1, offset: '18446744073709551615' }),
    'unreadable/self': link('unreadable/self'),
    'unreadable/ping': link('unreadable/pong/x'),
    'unreadable/pong': link('unreadable/ping/x'),
    // Each doubles the work of the one before.
    ...Object.fromEntries(Array.from({ length: 35 }, (_, i) => [`d${i}`, link(i ? `d${i - 1}/d${i - 1}` : '')])),
    'unreadable/doubling': link('d34/fine'),
    '../secret': rawNode({ size: 1, unpacked: true }),
    'unreadable/escaping': link('../secret'),
    'short/far': rawNode({ size: 1, offset: '9223372036854775808' }),
    'short/long': rawNode({ size: 2 ** 31 - 1, offset: '0' }),
    'short/cut': 'cut short',
  });
  const sandbox = new Sandbox(t);
  sandbox.write({ 'a.zarn': whole.subarray(0, -1), 'a.zarn.unpacked/x': '', 'secret': 's' });
  await sandbox.checkAsNode(async (assert, fs) => {
    assert.equal(fs.readFileSync('a.zarn/plus', 'utf8') + fs.readFileSync('a.zarn/d2/fine', 'utf8'), 'finefine');
    const errors = { unreadable: { code: 'ENOENT' }, short: { message: 'Invalid package a.zarn' } };
    for (const [folder, error] of Object.entries(errors)) {
      for (const name of fs.readdirSync(`a.zarn/${folder}`)) {
        const path = `a.zarn/${folder}/${name}`;
        assert.throws(() => fs.readFileSync(path), error, path);
        await assert.rejects(fs.promises.readFile(path), error, path);
        assert.throws(() => fs.openSync(path), { code: 'ENOENT' }, path);
      }
    }
    // A link that leads nowhere in the archive has no real path either, whatever its text says.
    for (const name of ['escaping', 'self', 'ping', 'doubling']) {
      const path = `a.zarn/unreadable/${name}`;
      assert.throws(() => fs.realpathSync(path), { code: 'ENOENT' }, path);
      await assert.rejects(fs.promises.realpath(path), { code: 'ENOENT' }, path);
    }
    assert.ok(fs.readdirSync('a.zarn', { recursive: true }).includes('short/cut'));
    assert.deepEqual(fs.readdirSync(process.env.TMPDIR), []);
  });
});

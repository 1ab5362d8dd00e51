// What `fs` makes of the paths that lead into an archive.
'use strict';

const { test } = require('node:test');

const { archive, executable, link, unpacked } = require('../support/archive');
const { Sandbox } = require('../support/sandbox');

function check(t, body) {
  const sandbox = new Sandbox(t);
  sandbox.write(archive('a.zarn', {
    'packed': 'päcked',
    'empty': '',
    'Run': executable('#!/bin/sh'),
    'dir/side': unpacked('beside'),
    'dir/sub/big': 'x'.repeat(200_000),
    'dir/up': link('packed'),
    'to-side': link('dir\\side'),
    'to-link': link('dir/up'),
    'to-dir': link('dir'),
  }));
  sandbox.write({
    ...archive('other.zarn', { fresh: 'new' }),
    // The three calling conventions of a function, each as one that answers a promise.
    'forms.js': `const fs = require('fs');
      module.exports = (name) =>
        [async (...args) => fs[name + 'Sync'](...args), require('util').promisify(fs[name]), fs.promises[name]];`,
  });
  return sandbox.checkAsNode(body);
}

test('every way of reading agrees, on every kind of member and of path', (t) =>
  check(t, async (assert, fs) => {
    const { buffer, text } = require('stream/consumers');
    const readers = [
      ...require('./forms')('readFile'),
      (path, options) => (options?.encoding ?? options === 'utf8' ? text : buffer)(fs.createReadStream(path)),
      async (path, options) => fs.readFileSync(fs.openSync(path), options),
      async (path, options) => {
        const handle = await fs.promises.open(path);
        return handle.readFile(options).finally(() => handle.close());
      },
    ];
    const members = {
      'packed': 'päcked', 'empty': '', 'dir/side': 'beside', 'dir/sub/big': 'x'.repeat(200_000),
      'to-link': 'päcked', 'to-side': 'beside', 'to-dir/side': 'beside', 'dir/..//packed': 'päcked',
    };
    for (const read of readers) {
      for (const [name, contents] of Object.entries(members)) {
        const path = `a.zarn/${name}`;
        assert.equal(await read(path, 'utf8'), contents);
        assert.equal(await read(Buffer.from(path), { encoding: 'utf8' }), contents);
        assert.deepEqual(await read(require('url').pathToFileURL(path), { encoding: null }), Buffer.from(contents));
      }
      const message = 'ENOENT, dir/missing not found in a.zarn';
      await assert.rejects(read('a.zarn/dir/missing'), { message, code: 'ENOENT', errno: -2 });
    }
    assert.throws(() => fs.readFileSync('a.zarn/packed', 5), new TypeError('Bad arguments'));
    assert.throws(() => fs.open('a.zarn/missing', 'r'), { code: 'ENOENT' });
    const signal = AbortSignal.abort();
    await assert.rejects(fs.promises.readFile('a.zarn/packed', { signal }), { name: 'AbortError' });
    process.on('exit', () => assert.equal(fs.readFileSync('a.zarn/packed', 'utf8'), 'päcked'));
  }));

test('status, access and real paths', (t) =>
  check(t, async (assert, fs) => {
    const forms = require('./forms');
    const { promisify } = require('util');
    const describe = (stats) => [stats.isFile(), stats.isDirectory(), stats.isSymbolicLink(), stats.size, stats.mode];
    for (const stat of [...forms('stat'), ...forms('lstat')]) {
      assert.deepEqual(describe(await stat('a.zarn/packed')), [true, false, false, 7, 33188]);
      assert.deepEqual(describe(await stat('a.zarn')), [false, true, false, 0, 33188]);
      assert.deepEqual(describe(await stat('a.zarn/dir/')), [false, true, false, 0, 33188]);
      assert.deepEqual(describe(await stat('a.zarn/to-dir', { bigint: true })), [false, false, true, 0n, 33188n]);
      await assert.rejects(stat('a.zarn/packed/x'), { code: 'ENOENT' });
    }
    const [first, second] = [fs.statSync('a.zarn/packed'), fs.statSync('a.zarn/packed')];
    assert.deepEqual([second.ino - first.ino, first.uid, first.mtime], [1, process.getuid(), new Date(first.mtimeMs)]);
    assert.equal(fs.statSync('a.zarn/missing', { throwIfNoEntry: false }), undefined);
    assert.equal(fs.statSyncNoException('a.zarn/missing'), false);
    const probe = (name) => process.binding('fs').internalModuleStat(`a.zarn/${name}`);
    assert.deepEqual(['missing', 'dir', 'to-dir'].map(probe), [-34, 1, 0]);

    for (const exists of [fs.existsSync, promisify(fs.exists)]) {
      assert.deepEqual([await exists('a.zarn/dir'), await exists('a.zarn/missing')], [true, false]);
    }
    const { R_OK, W_OK, X_OK } = fs.constants;
    for (const access of forms('access')) {
      await Promise.all([access('a.zarn/packed'), access('a.zarn/dir', R_OK | X_OK), access('a.zarn/Run', X_OK)]);
      for (const mode of [W_OK, X_OK]) await assert.rejects(access('a.zarn/packed', mode), { code: 'EACCES' });
      await assert.rejects(access('a.zarn/missing'), { code: 'ENOENT' });
    }

    fs.symlinkSync('.', 'here');
    for (const realpath of [...forms('realpath'), fs.realpathSync.native, promisify(fs.realpath.native)]) {
      assert.equal(await realpath('here/a.zarn/dir/up'), `${__dirname}/a.zarn/packed`);
    }
    for (const readlink of forms('readlink')) {
      assert.equal(await readlink('a.zarn/dir/up'), '../packed');
      await assert.rejects(readlink('a.zarn/dir'), { code: 'EINVAL' });
    }
  }));

test('listings', (t) =>
  check(t, async (assert, fs) => {
    const forms = require('./forms');
    const kind = (entry) => entry.name + (entry.isDirectory() ? '/' : entry.isSymbolicLink() ? '@' : '');
    for (const readdir of forms('readdir')) {
      assert.deepEqual(await readdir('a.zarn'), ['Run', 'dir', 'empty', 'packed', 'to-dir', 'to-link', 'to-side']);
      assert.deepEqual((await readdir('a.zarn/to-dir', { withFileTypes: true })).map(kind), ['side', 'sub/', 'up@']);
      assert.deepEqual(await readdir('a.zarn/dir', { recursive: true }), ['side', 'sub', 'sub/big', 'up']);
      assert.deepEqual(await readdir('a.zarn/dir/sub', 'buffer'), [Buffer.from('big')]);
      // A folder's path may end in a separator, as it may outside an archive.
      assert.deepEqual(await readdir('a.zarn/dir/sub/'), ['big']);
      await assert.rejects(readdir('a.zarn/packed'), { code: 'ENOENT' });
    }
    for (const opendir of forms('opendir')) {
      const dir = await opendir('a.zarn/dir');
      const entries = [await dir.read()];
      for await (const entry of dir) entries.push(entry);
      assert.deepEqual(entries.map(kind), ['side', 'sub/', 'up@']);
      assert.throws(() => dir.readSync(), { code: 'ERR_DIR_CLOSED' });
    }
  }));

test('members can be copied out but not written, and the archive file can be replaced', (t) =>
  check(t, async (assert, fs) => {
    const forms = require('./forms');
    for (const write of [...forms('writeFile'), ...forms('appendFile'), ...forms('open')]) {
      await assert.rejects(write('a.zarn/packed', 'r+'), { code: 'EACCES' });
    }
    for (const copyFile of forms('copyFile')) {
      await copyFile('a.zarn/packed', 'copy');
      assert.equal(fs.readFileSync('copy', 'utf8'), 'päcked');
      await assert.rejects(copyFile('copy', 'a.zarn/packed'), { code: 'EACCES' });
      fs.unlinkSync('copy');
    }
    for (const [i, cp] of forms('cp').entries()) {
      await cp('a.zarn/dir', `tree${i}`, { recursive: true, verbatimSymlinks: true });
      assert.equal(fs.readFileSync(`tree${i}/side`, 'utf8'), 'beside');
      assert.equal(fs.statSync(`tree${i}/sub/big`).size, 200_000);
      assert.equal(fs.statSync(`tree${i}/sub`).mode & 0o777, 0o755);
      assert.equal(fs.readlinkSync(`tree${i}/up`), '../packed');
    }
    fs.writeFileSync('a.zarn', require('original-fs').readFileSync('other.zarn'));
    assert.deepEqual([fs.readdirSync('a.zarn'), fs.readFileSync('a.zarn/fresh', 'utf8')], [['fresh'], 'new']);
  }));

test('"original-fs", `process.noZarn` and the walkers of real trees see the plain file', (t) =>
  check(t, async (assert, fs) => {
    const forms = require('./forms');
    const { buffer } = require('stream/consumers');
    const original = require('original-fs');
    async function seesPlainFile(fs) {
      const reads = [fs.readFileSync('a.zarn'), fs.promises.readFile('a.zarn'), buffer(fs.createReadStream('a.zarn'))];
      for (const bytes of await Promise.all(reads)) assert.equal(bytes.length, fs.statSync('a.zarn').size);
      assert.throws(() => fs.readFileSync('a.zarn/packed'), { code: 'ENOTDIR' });
    }
    await seesPlainFile(original);
    process.noZarn = true;
    await seesPlainFile(fs);
    process.noZarn = false;

    for (const i of [0, 1, 2]) {
      fs.mkdirSync('from');
      fs.copyFileSync('a.zarn', 'from/b.zarn');
      await forms('cp')[i]('from', 'to', { recursive: true });
      assert.deepEqual(await forms('readdir')[i]('to', { recursive: true }), ['b.zarn']);
      assert.ok(original.statSync('to/b.zarn').isFile());
      await forms('rm')[i]('to/b.zarn');
      for (const folder of ['from', 'to']) await forms('rm')[i](folder, { recursive: true });
    }
  }));

test('the script object of an archive', (t) =>
  check(t, (assert, fs) => {
    const { createArchive } = process.binding('ulvo_common_zarn');
    const [opened, other] = [createArchive('a.zarn'), createArchive('other.zarn')];
    assert.deepEqual([opened.path, other.path], ['a.zarn', 'other.zarn']);
    assert.deepEqual([createArchive('.'), createArchive('none')], [false, false]);

    const offset = 8 + require('original-fs').readFileSync('a.zarn').readUInt32LE(4);
    assert.deepEqual(opened.getFileInfo('to-link'), { size: 7, unpacked: false, offset });
    assert.deepEqual(opened.stat('to-link'), { size: 0, offset: 0, isFile: false, isDirectory: false, isLink: true });
    assert.deepEqual([opened.stat(null).isDirectory, opened.getFileInfo('dir')], [true, false]);
    assert.deepEqual([opened.realpath('to-link'), opened.realpath('/dir//packed')], ['dir/up', '/dir//packed']);
    // An empty component starts again at the root: a//b names the root's b, and a/ the root itself.
    const root = ['Run', 'dir', 'empty', 'packed', 'to-dir', 'to-link', 'to-side'];
    assert.deepEqual([opened.readdir('/dir\\sub'), opened.readdir('dir/'), opened.readdir('dir\\sub\\')],
      [['big'], root, root]);
    assert.deepEqual([opened.getFileInfo('dir//packed'), opened.getFileInfo('dir\\\\sub/big')],
      [opened.getFileInfo('packed'), false]);
    assert.equal(opened.copyFileOut('to-side'), 'a.zarn.unpacked/dir/side');

    const copy = opened.copyFileOut('packed');
    opened.destroy();
    opened.destroy();
    assert.deepEqual([opened.getFd(), opened.readdir('dir'), fs.existsSync(copy)], [-1, false, false]);
  }));

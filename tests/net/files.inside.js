'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const { test } = require('node:test');
const zlib = require('node:zlib');
const fs = require('original-fs');

const { BUILD, Sandbox } = require('../support/sandbox');
const { evaluate, load, openPage } = require('./pages');

const BIG = crypto.randomBytes(3_000_001);
const PICTURE = zlib.gzipSync(`<svg xmlns="http://www.w3.org/2000/svg" width="31" height="7">${' '.repeat(1e6)}</svg>`);
const SITE = {
  'site/index.html': '<link rel=stylesheet href=css/a.css><script src="a b.js"></script><img src=logo.SVGZ>',
  'site/css/a.css': 'body { color: rgb(1, 2, 3) }',
  'site/a b.js': 'window.ran = true',
  'site/logo.SVGZ': PICTURE,
  'site/cut.svgz': PICTURE.subarray(0, 40),
  'site/digits.txt': '0123456789',
  'site/digits.out': '0123456789',
  'site/empty.txt': '',
  'site/z.bin': BIG,
};

// Answers the URL of a folder that holds the site both as "site" and as "site.zarn".
function publish(t) {
  const sandbox = new Sandbox(t);
  sandbox.write(SITE);
  execFileSync(`${BUILD}/out/zarn`, ['pack', 'site', 'site.zarn', '--unpack', '*.out'], { cwd: sandbox.root });
  return { sandbox, root: `file://${sandbox.root}` };
}

for (const site of ['site', 'site.zarn']) {
  test(`a page from ${site} keeps its address and gets its style sheet, script, image and data`, async (t) => {
    const url = `${publish(t).root}/${site}/index.html?query#fragment`;
    const page = openPage(t);
    assert.equal(await load(page, url), 0);
    const seen = await evaluate(page, async () => {
      const digest = await crypto.subtle.digest('SHA-1', await (await fetch('z.bin')).arrayBuffer());
      return [location.href, getComputedStyle(document.body).color, window.ran, document.images[0].naturalWidth,
        await (await fetch('empty.txt')).text(), [...new Uint8Array(digest)]];
    });
    assert.deepEqual(seen, [url, 'rgb(1, 2, 3)', true, 31, '', [...crypto.createHash('sha1').update(BIG).digest()]]);
  });
}

test('what cannot be read fails with its code', async (t) => {
  const { sandbox, root } = publish(t);
  execFileSync('mkfifo', [sandbox.path('pipe')]);
  fs.writeFileSync(sandbox.path('cut.zarn'), fs.readFileSync(sandbox.path('site.zarn')).subarray(0, -BIG.length));
  const page = openPage(t);
  for (const [name, code] of [
    ['site/none.html', -6], ['site/css', -6], ['pipe', -6], ['site/digits.txt%00.png', -6],
    ['site.zarn/none.html', -6], ['site.zarn/css', -6], ['none.zarn/index.html', -6],
    ['cut.zarn/z.bin', -354], ['site/cut.svgz', -330],
  ]) {
    assert.equal(await load(page, `${root}/${name}`), code, name);
  }
});

test('a member that is cut off halfway fails rather than ending short', async (t) => {
  const { sandbox, root } = publish(t);
  fs.truncateSync(sandbox.path('site.zarn'), BIG.length / 2 | 0);
  const page = openPage(t);
  await load(page, `${root}/site.zarn/index.html`);
  await assert.rejects(evaluate(page, async () => (await (await fetch('z.bin')).arrayBuffer()).byteLength), /TypeError/);
});

test('a single range applies to real files only, and two fail', async (t) => {
  const { root } = publish(t);
  const page = openPage(t);
  await load(page, `${root}/site/index.html`);
  const read = (url, Range) => fetch(url, { headers: { Range } }).then((response) => response.text(), () => 'failed');
  for (const [name, range, expected] of [
    ['site/digits.txt', 'bytes=2-4', '234'],
    ['site/digits.txt', 'bytes=7-99', '789'],
    ['site/digits.txt', 'bytes=-2', '89'],
    ['site/digits.txt', 'bytes=4-2', '0123456789'],
    ['site/digits.txt', 'bytes=10-', 'failed'],
    ['site.zarn/digits.out', 'bytes=8-', '89'],
    ['site.zarn/digits.txt', 'bytes=2-4', '0123456789'],
    ['site.zarn/digits.txt', 'bytes=0-1,5-6', 'failed'],
  ]) {
    assert.equal(await evaluate(page, read, `${root}/${name}`, range), expected, `${name} ${range}`);
  }
});

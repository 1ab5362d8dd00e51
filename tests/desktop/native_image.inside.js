'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { nativeImage } = require('vantorin');

const { NodePage } = require('../support/node_page');
const { describe, draw } = require('../support/pictures');
const { BUILD } = require('../support/sandbox');

const PNG = draw('png', '20x10 #ff000080');
const JPEG = draw('jpg', '20x10 white');
const NO_DATA = 'data:image/png;base64,';

function summarize(image) {
  if (image.isEmpty()) return 'empty';
  const { width, height } = image.getSize();
  const png = image.toPng();
  return `${width}x${height}, ${png.length ? describe(png) : 'no encoding'}`;
}

test('files load by their format and scale, from a folder and from an archive, here and in a page', async (t) => {
  const files = {
    'plain.png': PNG,
    'plain@2x.png': draw('png', '64x64 blue'),
    'photo.png': JPEG,
    'lone@2x.png': PNG,
    'mixed@1.25x.png': PNG,
    'mixed@1x.png': draw('png', '7x7 blue'),
    'mixed@3x.png': draw('png', '30x30 lime'),
    'upper@2X.png': PNG,
    'odd@7x.png': PNG,
    'sizes.ICO': draw('ico', '16x16 red', '32x32 lime', '64x64 blue'),
    'large.ico': draw('ico', '256x256 blue'),
    'cut.ico': draw('ico', '32x32 lime').subarray(0, 30),
    'cut.png': PNG.subarray(0, PNG.length / 2),
    'moving.gif': draw('gif', '20x10 red'),
  };
  const expected = {
    'plain.png': '20x10, PNG 20x10 FF000080',
    'plain@2x.png': '32x32, no encoding',
    'photo.png': '20x10, PNG 20x10 FFFFFFFF',
    'lone.png': '10x5, no encoding',
    'mixed.png': '10x10, PNG 7x7 0000FFFF',
    'mixed@1.25x.png': '16x8, no encoding',
    'upper@2X.png': '20x10, PNG 20x10 FF000080',
    'odd@7x.png': '20x10, PNG 20x10 FF000080',
    'sizes.ICO': '32x32, PNG 32x32 00FF00FF',
    'large.ico': '32x32, PNG 32x32 0000FFFF',
    'cut.ico': 'empty',
    'cut.png': 'empty',
    'moving.gif': 'empty',
    'missing.png': 'empty',
  };
  fs.mkdirSync('images');
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(`images/${name}`, bytes);
  execFileSync(path.join(BUILD, 'out/zarn'), ['pack', 'images', 'images.zarn']);

  for (const folder of ['images', path.resolve('images.zarn')]) {
    const load = (name) => [name, summarize(nativeImage.createFromPath(`${folder}/${name}`))];
    assert.deepEqual(Object.fromEntries(Object.keys(expected).map(load)), expected);
  }
  assert.equal(summarize(nativeImage.createFromPath(null)), 'empty');

  const measure = (paths) => paths.map((each) => {
    const image = require('vantorin').nativeImage.createFromPath(each);
    return [image.getSize(), image.toPng().toString('hex')];
  });
  const paths = Object.keys(expected).map((name) => path.resolve('images.zarn', name));
  const page = await NodePage.open(t);
  assert.deepEqual(await page.run(measure, paths), measure(paths));
});

test('a buffer takes a scale, and counts one that makes no sense as 1', () => {
  assert.deepEqual(nativeImage.createFromBuffer(JPEG, 2).getSize(), { width: 10, height: 5 });
  for (const scale of [undefined, '2', 0, -1, NaN, Infinity, 1e-300]) {
    assert.deepEqual(nativeImage.createFromBuffer(PNG, scale).getSize(), { width: 20, height: 10 }, `${scale}`);
  }
  assert.equal(summarize(nativeImage.createFromBuffer(Buffer.alloc(0))), 'empty');
  for (const value of ['text', {}, null]) {
    assert.throws(() => nativeImage.createFromBuffer(value), /Error processing argument 0\./);
  }
});

test('a data URL holds a JPEG, or PNG bytes that are kept as they are', () => {
  const load = (url) => nativeImage.createFromDataURL(url);
  const url = NO_DATA + PNG.toString('base64');
  assert.equal(load(url).toDataURL(), url);
  assert.deepEqual(load(url).getSize(), { width: 20, height: 10 });
  assert.equal(summarize(load(`DATA:IMAGE/JPEG;base64,${JPEG.toString('base64')}`)), '20x10, PNG 20x10 FFFFFFFF');

  const invalid = load('data:image/png,no%20png%');
  assert.deepEqual([invalid.isEmpty(), `${invalid.toPng()}`, invalid.toJpeg(80).length], [false, 'no png%', 0]);
  for (const text of [NO_DATA, `${NO_DATA}!!!!`, 'data:image/jpeg,x', url.replace('png', 'gif'), 'image/png']) {
    assert.equal(load(text).toDataUrl(), NO_DATA, text);
    assert.ok(load(text).isEmpty(), text);
  }
});

test('a JPEG has the asked quality, and black where the image is transparent', () => {
  const image = nativeImage.createFromBuffer(draw('png32', '20x10 #ffffff00'));
  assert.equal(describe(image.toJpeg(90)), 'JPEG 20x10 000000FF');
  const quality = (asked) => `${execFileSync('identify', ['-format', '%Q', '-'], { input: image.toJpeg(asked) })}`;
  assert.deepEqual([30, 1000].map(quality), ['30', '100']);
  assert.equal(nativeImage.createEmpty().toJpeg(90).length, 0);
});

test('no image is a template, whatever it is told', () => {
  const image = nativeImage.createFromBuffer(PNG);
  assert.equal(image.setTemplateImage(true), undefined);
  assert.equal(image.isTemplateImage(), false);
  assert.throws(() => image.setTemplateImage(1), /Error processing argument 0\./);
  assert.throws(() => image.setTemplateImage(), /Insufficient number of arguments\./);
});

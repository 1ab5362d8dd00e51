'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { once } = require('node:events');
const { test } = require('node:test');

const { BrowserWindow } = require('vantorin');

const { BUILD, Sandbox } = require('../support/sandbox');
const { evaluate } = require('./pages');

// Silence, as the simplest sound that GStreamer reads without extra plug-ins.
function makeWave(seconds) {
  const rate = 8000;
  const size = rate * 2 * seconds;
  const wave = Buffer.alloc(44 + size);
  wave.write('RIFF', 0);
  wave.writeUInt32LE(36 + size, 4);
  wave.write('WAVEfmt ', 8);
  wave.writeUInt32LE(16, 16);
  wave.writeUInt16LE(1, 20);
  wave.writeUInt16LE(1, 22);
  wave.writeUInt32LE(rate, 24);
  wave.writeUInt32LE(rate * 2, 28);
  wave.writeUInt16LE(2, 32);
  wave.writeUInt16LE(16, 34);
  wave.write('data', 36);
  wave.writeUInt32LE(size, 40);
  return wave;
}

test('audio loads and seeks from an archive, packed or not, and from a plain file', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({ 'site/index.html': '', 'site/packed.wav': makeWave(2), 'site/loose.wav': makeWave(3) });
  execFileSync(`${BUILD}/out/zarn`, ['pack', 'site', 'site.zarn', '--unpack', 'loose.wav'], { cwd: sandbox.root });
  const window = new BrowserWindow({ show: false, webPreferences: { nodeIntegration: false } });
  t.after(() => window.destroy());
  window.loadURL(`file://${sandbox.path('site.zarn/index.html')}`);
  await once(window.webContents, 'did-finish-load');
  const play = (src) => new Promise((resolve) => {
    const audio = new Audio(src);
    audio.onerror = () => resolve(`error ${audio.error.code}`);
    audio.onloadedmetadata = () => {
      audio.onseeked = () => resolve([audio.duration, audio.currentTime]);
      audio.currentTime = 1.5;
    };
  });
  for (const [name, expected] of [
    ['packed.wav', [2, 1.5]], ['loose.wav', [3, 1.5]], ['none.wav', 'error 4'], ['../site/packed.wav', [2, 1.5]],
  ]) {
    assert.deepEqual(await evaluate(window.webContents, play, name), expected, name);
  }
});

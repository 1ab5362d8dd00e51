'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { once } = require('node:events');
const { test } = require('node:test');

const { BrowserWindow, protocol } = require('vantorin');

const { BUILD, Sandbox, until } = require('../support/sandbox');
const { evaluate } = require('./pages');
const { serve } = require('./peers');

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

// An AVI of uncompressed frames, which GStreamer reads without extra plug-ins. Frames are light and dark in turn.
function makeVideo(width, height, frames, rate) {
  const frameSize = width * height * 3;
  const chunk = (id, data) => {
    const head = Buffer.alloc(8);
    head.write(id, 0);
    head.writeUInt32LE(data.length, 4);
    return Buffer.concat([head, data, Buffer.alloc(data.length % 2)]);
  };
  const list = (type, ...items) => chunk('LIST', Buffer.concat([Buffer.from(type), ...items]));
  const words = (...values) => {
    const data = Buffer.alloc(values.length * 4);
    values.forEach((value, i) => data.writeUInt32LE(value, i * 4));
    return data;
  };
  const avih = words(1e6 / rate, frameSize * rate, 0, 0x10, frames, 0, 1, frameSize, width, height, 0, 0, 0, 0);
  const strh = Buffer.concat([Buffer.from('vidsDIB '), words(0, 0, 0, 1, rate, 0, frames, frameSize, 0xffffffff, 0), Buffer.alloc(8)]);
  strh.writeUInt16LE(width, 52);
  strh.writeUInt16LE(height, 54);
  const strf = Buffer.alloc(40);
  strf.writeUInt32LE(40, 0);
  strf.writeInt32LE(width, 4);
  strf.writeInt32LE(height, 8);
  strf.writeUInt16LE(1, 12);
  strf.writeUInt16LE(24, 14);
  strf.writeUInt32LE(frameSize, 20);
  const pictures = [];
  for (let i = 0; i < frames; i++) pictures.push(chunk('00db', Buffer.alloc(frameSize, i % 2 ? 0x40 : 0xc0)));
  const movi = list('movi', ...pictures);
  const index = [];
  let offset = 4;
  for (const picture of pictures) {
    index.push(Buffer.concat([Buffer.from('00db'), words(0x10, offset, frameSize)]));
    offset += picture.length;
  }
  const body = Buffer.concat([Buffer.from('AVI '), list('hdrl', chunk('avih', avih), list('strl', chunk('strh', strh), chunk('strf', strf))), movi, chunk('idx1', Buffer.concat(index))]);
  return Buffer.concat([Buffer.from('RIFF'), words(body.length), body]);
}

const BYTES_PER_SECOND = 16000;

// A window that shows nothing; a page without one would not start its media.
async function openWindow(t, url) {
  const window = new BrowserWindow({ show: false, webPreferences: { nodeIntegration: false } });
  t.after(() => window.destroy());
  window.loadURL(url);
  await once(window.webContents, 'did-finish-load');
  return window;
}

// Loads `src` in the page and seeks to each of `times` in turn. Answers the duration and where each seek ended, or
// the code of the media's error.
const play = (src, times = []) => new Promise((resolve) => {
  const audio = new Audio(src);
  const reached = [];
  audio.onerror = () => resolve(`error ${audio.error.code}`);
  audio.onloadedmetadata = () => {
    if (!times.length) return resolve([audio.duration]);
    audio.onseeked = () => {
      reached.push(audio.currentTime);
      if (reached.length === times.length) return resolve([audio.duration, ...reached]);
      audio.currentTime = times[reached.length];
    };
    audio.currentTime = times[0];
  };
});

let lastScheme = 0;

async function register(t, kind, handler) {
  const scheme = `media-${kind.toLowerCase()}-${++lastScheme}`;
  await new Promise((resolve, reject) =>
    protocol[`register${kind}Protocol`](scheme, handler, (error) => (error ? reject(error) : resolve())));
  t.after(() => protocol.unregisterProtocol(scheme));
  return scheme;
}

const pathOf = (url) => new URL(url).pathname.slice(1);

test('audio loads and seeks from an archive, packed or not, and from a plain file', async (t) => {
  const sandbox = new Sandbox(t);
  sandbox.write({ 'site/index.html': '', 'site/packed.wav': makeWave(2), 'site/loose.wav': makeWave(3) });
  execFileSync(`${BUILD}/out/zarn`, ['pack', 'site', 'site.zarn', '--unpack', 'loose.wav'], { cwd: sandbox.root });
  const window = await openWindow(t, `file://${sandbox.path('site.zarn/index.html')}`);
  for (const [name, expected] of [
    ['packed.wav', [2, 1.5]], ['loose.wav', [3, 1.5]], ['none.wav', 'error 4'], ['../site/packed.wav', [2, 1.5]],
  ]) {
    assert.deepEqual(await evaluate(window.webContents, play, name, [1.5]), expected, name);
  }
});

test('audio loads and seeks from buffer and file schemes, one of them registered while the page plays', async (t) => {
  // Long enough that a seek to its end asks for a range rather than reading on.
  const wave = makeWave(120);
  const sandbox = new Sandbox(t);
  sandbox.write({ 'long.wav': wave, 'short.wav': makeWave(3) });
  const asked = [];
  const buffer = await register(t, 'Buffer', (request, callback) => {
    asked.push(request.url);
    callback(request.url.endsWith('.html') ? Buffer.from('') : { data: wave, mimeType: 'audio/wav' });
  });
  const window = await openWindow(t, `${buffer}://app/index.html`);
  const seeks = [[100, 0.5, 110], [120, 100, 0.5, 110]];
  assert.deepEqual(await evaluate(window.webContents, play, 'long.wav', seeks[0]), seeks[1]);
  // The body that came whole the second time is kept for the seeks after.
  assert.equal(asked.filter((url) => url === `${buffer}://app/long.wav`).length, 2);

  const file = await register(t, 'File', (request, callback) => {
    asked.push(request.url);
    callback(sandbox.path(pathOf(request.url)));
  });
  for (const [name, times, expected] of [['long.wav', ...seeks], ['short.wav', [], [3]], ['none.wav', [], 'error 4']]) {
    assert.deepEqual(await evaluate(window.webContents, play, `${file}://app/${name}`, times), expected, name);
  }
  assert.ok(asked.includes(`${file}://app/none.wav`));
});

// Serves `wave` for any path that ends in .wav, honouring a Range of the form "bytes=N-".
function serveWave(wave, ranges) {
  return (request, response) => {
    if (!request.url.endsWith('.wav')) return response.end();
    ranges.push(request.headers.range);
    const first = Number(/^bytes=(\d+)-$/.exec(request.headers.range ?? '')?.[1] ?? 0);
    response.setHeader('Content-Type', 'audio/wav');
    if (first > 0) {
      response.statusCode = 206;
      response.setHeader('Content-Range', `bytes ${first}-${wave.length - 1}/${wave.length}`);
    }
    response.end(wave.subarray(first));
  };
}

test('an http scheme forwards to a server whose ranges it seeks with', async (t) => {
  const ranges = [];
  const server = await serve(t, serveWave(makeWave(120), ranges));
  const scheme = await register(t, 'Http', (request, callback) => callback({ url: `${server.url}/${pathOf(request.url)}` }));
  const window = await openWindow(t, `${scheme}://app/index.html`);
  assert.deepEqual(await evaluate(window.webContents, play, 'long.wav', [100, 0.5]), [120, 100, 0.5]);
  assert.equal(ranges[0], 'bytes=0-');
  assert.ok(ranges.some((range) => Number(/\d+/.exec(range)) >= 100 * BYTES_PER_SECOND), ranges.join());
});

test('an error that a handler answers, or a failed status, fails the media', async (t) => {
  const server = await serve(t, (request, response) => response.writeHead(404).end('not here'));
  const scheme = await register(t, 'Buffer', (request, callback) => {
    const name = pathOf(request.url);
    if (name === 'index.html') return callback(Buffer.from(''));
    callback(name === 'denied.wav' ? { error: -10 } : -6);
  });
  const forward = await register(t, 'Http', (request, callback) => callback({ url: `${server.url}/a.wav` }));
  const window = await openWindow(t, `${scheme}://app/index.html`);
  for (const src of ['denied.wav', 'missing.wav', `${forward}://app/a.wav`]) {
    assert.equal(await evaluate(window.webContents, play, src), 'error 4', src);
  }
});

test('leaving or closing the page ends the request that its media is reading', async (t) => {
  const wave = makeWave(600);
  const open = new Set();
  const server = await serve(t, (request, response) => {
    if (!request.url.endsWith('.wav')) return response.end();
    response.setHeader('Content-Type', 'audio/wav');
    // The header and then a trickle that lasts far longer than the test.
    let sent = 0;
    const timer = setInterval(() => {
      response.write(wave.subarray(sent, sent + 1000));
      sent += 1000;
    }, 20);
    open.add(response);
    response.on('close', () => {
      clearInterval(timer);
      open.delete(response);
    });
  });
  const scheme = await register(t, 'Http', (request, callback) => callback({ url: `${server.url}/${pathOf(request.url)}` }));
  for (const leave of [(window) => window.loadURL(`${scheme}://app/other.html`), (window) => window.destroy()]) {
    const window = await openWindow(t, `${scheme}://app/index.html`);
    assert.deepEqual(await evaluate(window.webContents, play, 'slow.wav'), [600]);
    assert.equal(open.size, 1);
    leave(window);
    await until(() => open.size === 0);
  }
});

test('video loads from a scheme, and shows the frame that a seek reaches', async (t) => {
  const video = makeVideo(32, 24, 10, 5);
  const scheme = await register(t, 'Buffer', (request, callback) =>
    callback(request.url.endsWith('.html') ? Buffer.from('') : { data: video, mimeType: 'video/x-msvideo' }));
  const window = await openWindow(t, `${scheme}://app/index.html`);
  const show = (src) => new Promise((resolve) => {
    const video = document.createElement('video');
    video.onerror = () => resolve(`error ${video.error.code}`);
    video.onloadedmetadata = () => {
      video.onseeked = () => {
        const canvas = document.createElement('canvas');
        const context = canvas.getContext('2d');
        context.drawImage(video, 0, 0);
        resolve([video.duration, video.videoWidth, video.videoHeight, video.currentTime, context.getImageData(1, 1, 1, 1).data[1]]);
      };
      video.currentTime = 1.5;
    };
    video.src = src;
    document.body.append(video);
  });
  // The eighth frame, at 1.4 seconds, is dark.
  assert.deepEqual(await evaluate(window.webContents, show, 'a.avi'), [2, 32, 24, 1.4, 0x40]);
});

// Pages' capture devices: microphones of a real PulseAudio server, and screens and windows of the desktop.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');
const { desktopCapturer } = require('vantorin');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const SOCKET = path.join(process.env.XDG_RUNTIME_DIR, 'pulse/native');

// A sound server with a silent and a sounding microphone, which ends with the test.
async function startPulseAudio(t) {
  fs.mkdirSync(path.dirname(SOCKET), { recursive: true });
  const server = spawn('pulseaudio', [
    '-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '-L', `module-native-protocol-unix socket=${SOCKET} auth-anonymous=1`,
    '-L', 'module-null-sink sink_name=speakers',
    '-L', 'module-null-source source_name=silent description=Silent',
    '-L', 'module-sine-source source_name=tone frequency=440',
  ], { stdio: 'ignore' });
  const ended = once(server, 'exit');
  t.after(async () => {
    server.kill();
    await ended;
  });
  await until(() => execFileSync('pactl', ['list', 'short', 'sources'], { encoding: 'utf8' }).includes('tone'));
}

function startWindow(t, title, colour) {
  const child = spawn('xlogo', ['-title', title, '-geometry', '300x150+50+50', '-bg', colour, '-fg', colour]);
  const ended = once(child, 'exit');
  t.after(() => child.kill());
  return ended;
}

// The tracks of the stream that the constraints give, or the error's name.
async function tracks(page, constraints) {
  return evaluate(page, async (constraints) => {
    try {
      const stream = await navigator.mediaDevices.getUserMedia(constraints);
      return stream.getTracks().map((track) => ({ kind: track.kind, label: track.label, id: track.getSettings().deviceId }));
    } catch (error) {
      return error.name;
    }
  }, constraints);
}

// The size of the first picture of the page's capture, and the colour at a point of it.
const firstPicture = (page, constraints, [x, y]) => evaluate(page, async (constraints, x, y) => {
  const video = document.createElement('video');
  video.muted = true;
  video.srcObject = await navigator.mediaDevices.getUserMedia(constraints);
  await video.play();
  const canvas = document.createElement('canvas');
  canvas.width = video.videoWidth;
  canvas.height = video.videoHeight;
  const context = canvas.getContext('2d');
  context.drawImage(video, 0, 0);
  return { width: canvas.width, height: canvas.height, colour: [...context.getImageData(x, y, 1, 1).data] };
}, constraints, x, y);

const desktop = (mandatory = {}) => ({ video: { mandatory: { chromeMediaSource: 'desktop', ...mandatory } } });
const BLUE = [0, 0, 255, 255];

test('without a sound server there is no device, and the desktop is still granted', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>none</title>' });
  assert.equal(await tracks(page, { audio: true }), 'NotFoundError');
  assert.equal(await tracks(page, { audio: true, video: true }), 'NotFoundError');
  assert.deepEqual(await tracks(page, desktop()), [{ kind: 'video', label: 'Screen', id: 'screen:-1:0' }]);
});

test('microphones: the first one by default, a named one exactly, and no camera', async (t) => {
  await startPulseAudio(t);
  const { webContents: page } = await openWindow(t, { html: '<title>microphones</title>' });
  const [first, ...rest] = await tracks(page, { audio: true, video: true });
  assert.deepEqual(rest, [], 'a camera-and-microphone request gets the microphone alone');
  assert.equal(first.kind, 'audio');
  assert.ok(['Silent', 'Sine source at 440 Hz'].includes(first.label), first.label);
  assert.equal((await tracks(page, { audio: { deviceId: 'no such device' } }))[0].label, first.label);
  assert.equal(await tracks(page, { video: true }), 'NotFoundError');

  // The page names the other one by its own id, in each of the forms that pages use.
  const other = await evaluate(page, async (label) => {
    const devices = await navigator.mediaDevices.enumerateDevices();
    return devices.find((device) => device.kind === 'audioinput' && device.label !== label);
  }, first.label);
  for (const audio of [{ deviceId: other.deviceId }, { deviceId: { exact: other.deviceId } },
    { optional: [{ sourceId: other.deviceId }] }]) {
    assert.deepEqual(await tracks(page, { audio }), [{ kind: 'audio', label: other.label, id: other.deviceId }]);
  }

  // The tone is heard through the stream.
  const tone = other.label === 'Silent' ? first : other;
  const loudest = await evaluate(page, async (deviceId) => {
    const stream = await navigator.mediaDevices.getUserMedia({ audio: { deviceId: { exact: deviceId } } });
    const audio = new AudioContext();
    const analyser = audio.createAnalyser();
    audio.createMediaStreamSource(stream).connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let loudest = 0;
    for (const deadline = Date.now() + 10_000; loudest < 0.1 && Date.now() < deadline;) {
      await new Promise((resolve) => setTimeout(resolve, 50));
      analyser.getFloatTimeDomainData(samples);
      loudest = Math.max(loudest, ...samples.map(Math.abs));
    }
    return loudest;
  }, tone.id);
  assert.ok(loudest >= 0.1, `the loudest sample was ${loudest}`);
});

test('screens and windows are drawn as they are, within the largest size asked for', async (t) => {
  const ended = startWindow(t, 'captured', 'blue');
  await until(() => execFileSync('xdotool', ['search', '--onlyvisible', '--name', '^captured$'], { encoding: 'utf8' }));
  const { webContents: page } = await openWindow(t, { html: '<title>desktop</title>', x: 600, y: 500 });

  // The whole desktop of 1280 by 1024, halved.
  assert.deepEqual(await firstPicture(page, desktop({ maxWidth: 640, maxHeight: 640 }), [100, 60]),
    { width: 640, height: 512, colour: BLUE });

  const sources = await new Promise((resolve) => desktopCapturer.getSources({ windows: true }, resolve));
  const { id } = sources.find(({ name }) => name === 'captured');
  assert.deepEqual(await tracks(page, desktop({ chromeMediaSourceId: id })), [{ kind: 'video', label: 'Screen', id }]);
  assert.deepEqual(await firstPicture(page, desktop({ chromeMediaSourceId: id }), [150, 75]),
    { width: 300, height: 150, colour: BLUE });

  // The track ends when its window goes.
  const ending = evaluate(page, async (id) => {
    const stream = await navigator.mediaDevices.getUserMedia({
      video: { mandatory: { chromeMediaSource: 'desktop', chromeMediaSourceId: id } } });
    const [track] = stream.getVideoTracks();
    document.title = 'capturing';
    await new Promise((resolve) => track.addEventListener('ended', resolve));
    return track.readyState;
  }, id);
  await until(() => page.getTitle() === 'capturing');
  execFileSync('xdotool', ['search', '--name', '^captured$', 'windowkill']);
  await ended;
  assert.equal(await ending, 'ended');
  assert.equal(await tracks(page, desktop({ chromeMediaSourceId: id })), 'NotFoundError');
});

test('tabs and the sound of the system cannot be captured', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>unsupported</title>' });
  for (const source of ['tab', 'desktop']) {
    const side = { mandatory: { chromeMediaSource: source } };
    assert.equal(await tracks(page, { audio: side, video: side }), 'NotSupportedError');
  }
  assert.equal(await tracks(page, desktop({ chromeMediaSourceId: 'screen:x:0' })), 'NotFoundError');
  assert.equal(await tracks(page, {}), 'TypeError');
});

// Pages' speech through espeak-ng: timed events without a sound device, and sound at a PulseAudio null sink.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync, spawn } = require('node:child_process');
const { once } = require('node:events');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { openWindow } = require('../support/windows');

const SOCKET = path.join(process.env.XDG_RUNTIME_DIR, 'pulse/native');
const TEXT = 'Hello 😀 world < & done. Second sentence here.';

// Speaks each utterance, and answers what each heard, with times in milliseconds from the first speak. `during` may
// await `started(i)`, which settles once utterance i has started.
const speak = (page, utterances, during = '') => evaluate(page, async (utterances, during) => {
  const start = performance.now();
  const heard = utterances.map(() => []);
  const starts = [];
  const ended = utterances.map(({ text, ...settings }, i) => {
    const utterance = Object.assign(new SpeechSynthesisUtterance(text), settings);
    starts.push(new Promise((resolve) => utterance.addEventListener('start', resolve)));
    for (const type of ['start', 'end', 'boundary', 'pause', 'resume', 'error']) {
      utterance.addEventListener(type, (event) => heard[i].push({
        type, name: event.name, index: event.charIndex, at: Math.round(performance.now() - start),
        ...(type === 'boundary' ? {} : { wall: Date.now() }),
      }));
    }
    speechSynthesis.speak(utterance);
    return new Promise((resolve) => utterance.addEventListener('end', resolve));
  });
  const state = () => ({ speaking: speechSynthesis.speaking, pending: speechSynthesis.pending, paused: speechSynthesis.paused });
  const states = [state()];
  const started = (i) => starts[i];
  await new Function('speechSynthesis', 'states', 'state', 'started', `return (async () => { ${during} })()`)(
    speechSynthesis, states, state, started);
  await Promise.all(ended);
  return { heard, states };
}, utterances, during);

const WORDS = ['Hello', 'world', '&', 'done', 'Second', 'sentence', 'here'];
const wordIndexes = (heard) => heard.filter(({ name }) => name === 'word').map(({ index }) => index);

test('the first utterance pauses and resumes, and one that comes during an idle pause waits for resume', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>queue</title>' });
  const paused = await speak(page, [{ text: 'One two three four five six seven eight.' }], `
    await started(0);
    speechSynthesis.pause();
    states.push(state());
    await new Promise((resolve) => setTimeout(resolve, 800));
    speechSynthesis.resume();
    states.push(state());`);
  const types = paused.heard[0].map(({ type }) => type);
  assert.deepEqual(types.filter((type) => type !== 'boundary'), ['start', 'pause', 'resume', 'end']);
  // Nothing is heard while it is paused.
  assert.equal(types.indexOf('resume'), types.indexOf('pause') + 1, types.join());
  assert.deepEqual(paused.states.map(({ paused }) => paused), [false, true, false]);

  const waited = await evaluate(page, async () => {
    speechSynthesis.pause();
    const utterance = new SpeechSynthesisUtterance('Waits.');
    const heard = [];
    for (const type of ['start', 'end']) utterance.addEventListener(type, () => heard.push(type));
    speechSynthesis.speak(utterance);
    await new Promise((resolve) => setTimeout(resolve, 700));
    const before = [...heard];
    speechSynthesis.resume();
    await new Promise((resolve) => utterance.addEventListener('end', resolve));
    return { before, after: heard };
  });
  assert.deepEqual(waited, { before: [], after: ['start', 'end'] });
});

test('a pause and a resume while the utterance is still starting let it play to its end', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>starting</title>' });
  // Milliseconds after speak to pause, and then to resume: they meet the utterance at some step of its start, or
  // before it, when the page hears of them first. Whenever that is, nothing is heard while it is paused.
  const wait = (ms) => (ms ? `await new Promise((resolve) => setTimeout(resolve, ${ms}));` : '');
  for (const [before, gap] of [[0, 0], [0, 100], [30, 0], [60, 0], [100, 0], [150, 50], [250, 0]]) {
    const { heard: [heard], states } = await speak(page, [{ text: 'Paused as it starts.' }], `
      ${wait(before)}
      speechSynthesis.pause();
      states.push(state());
      ${wait(gap)}
      speechSynthesis.resume();
      states.push(state());`);
    const types = heard.map(({ type }) => type);
    const at = `${before}+${gap} ms: ${types}`;
    assert.deepEqual(types.filter((type) => !['boundary', 'start'].includes(type)), ['pause', 'resume', 'end'], at);
    assert.equal(types.filter((type) => type === 'start').length, 1, at);
    assert.equal(types.indexOf('resume'), types.indexOf('pause') + 1, at);
    assert.deepEqual(states.map(({ paused }) => paused), [false, true, false], at);
  }
});

test('one utterance at a time, and a cancel ends the speaking one and then the rest', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>cancel</title>' });
  const cancelled = await speak(page, [{ text: 'The first of three long utterances.' }, { text: 'Second.' }, { text: 'Third.' }], `
    await started(0);
    states.push(state());
    speechSynthesis.cancel();`);
  assert.deepEqual(cancelled.states, [{ speaking: false, pending: true, paused: false },
    { speaking: true, pending: true, paused: false }]);
  // The speaking one was interrupted and the others never started; each of them ends.
  assert.deepEqual(cancelled.heard.map((heard) => heard.map(({ type }) => type).filter((type) => type !== 'boundary')),
    [['start', 'end'], ['end'], ['end']]);
  const ends = cancelled.heard.map((heard) => heard.at(-1).at);
  assert.deepEqual(ends, [...ends].sort((a, b) => a - b));
});

test('two pages take turns and hear their own; a cancel from either ends all, and a page that goes stalls nothing', async (t) => {
  const pages = [];
  for (const title of ['first', 'second']) pages.push((await openWindow(t, { html: `<title>${title}</title>` })).webContents);
  const LONG = 'A long utterance of the first page, with words.';
  const events = (heard) => heard.map(({ type }) => type).filter((type) => type !== 'boundary');

  // Answers, once the first page speaks, the promise of what it heard.
  const speakingFirst = async () => {
    const speaking = speak(pages[0], [{ text: LONG }]);
    await until(() => evaluate(pages[0], () => speechSynthesis.speaking));
    return { speaking };
  };
  const firstTurn = await speakingFirst();
  const turns = await Promise.all([firstTurn.speaking, speak(pages[1], [{ text: 'Second.' }])]);
  const [[first], [second]] = turns.map(({ heard }) => heard);
  assert.deepEqual([events(first), events(second)], [['start', 'end'], ['start', 'end']]);
  // The turn passes when the first ends, and each renderer hears of that in its own time: so the second's start is
  // weighed against the first's middle. Had it not waited, it would have started as soon as it was asked.
  assert.ok(second[0].wall > (first[0].wall + first.at(-1).wall) / 2, 'the second page waits for the first');

  const { speaking } = await speakingFirst();
  const cancelling = speak(pages[1], [{ text: 'Never.' }], `
    await new Promise((resolve) => setTimeout(resolve, 500));
    speechSynthesis.cancel();`);
  const [[interrupted], [cancelled]] = (await Promise.all([speaking, cancelling])).map(({ heard }) => heard);
  assert.deepEqual([events(interrupted), events(cancelled)], [['start', 'end'], ['end']]);
  // The cancel ends both at once; which page hears of it first is up to the two renderers.
  assert.ok(cancelled[0].wall >= interrupted[0].wall);

  for (const leave of [(page) => page.goToOffset(0), (page) => page.destroy()]) {
    pages[0].executeJavaScript(`speechSynthesis.speak(new SpeechSynthesisUtterance(${JSON.stringify(LONG)}))`);
    await until(() => evaluate(pages[0], () => speechSynthesis.speaking));
    const waiting = speak(pages[1], [{ text: 'After.' }]);
    await new Promise((resolve) => setTimeout(resolve, 300));
    leave(pages[0]);
    assert.deepEqual(events((await waiting).heard[0]), ['start', 'end']);
  }
});

test('without a sound device an utterance takes its time, and word and sentence indexes count UTF-16 units', async (t) => {
  const { webContents: page } = await openWindow(t, { html: '<title>speech</title>' });
  const voices = await evaluate(page, () => new Promise((resolve) => {
    speechSynthesis.onvoiceschanged = () => resolve(speechSynthesis.getVoices().map(
      ({ voiceURI, name, lang, localService, default: isDefault }) => ({ voiceURI, name, lang, localService, isDefault })));
    speechSynthesis.getVoices();
  }));
  assert.deepEqual(voices, [{ voiceURI: 'native', name: 'native', lang: '', localService: true, isDefault: true }]);

  const { heard: [heard] } = await speak(page, [{ text: TEXT }]);
  assert.equal(heard[0].type, 'start');
  assert.equal(heard.at(-1).type, 'end');
  assert.ok(heard.at(-1).at - heard[0].at > 1500, `spoken in ${heard.at(-1).at - heard[0].at} ms`);
  const indexes = wordIndexes(heard);
  assert.deepEqual(indexes, [...indexes].sort((a, b) => a - b));
  for (const word of WORDS) assert.ok(indexes.includes(TEXT.indexOf(word)), `${word} at ${TEXT.indexOf(word)}: ${indexes}`);
  // Each sentence is marked where it begins, just before its first word; the emoji counts two units.
  const boundaries = heard.filter(({ type }) => type === 'boundary').map(({ name, index }) => `${name} ${index}`);
  const second = TEXT.indexOf('Second');
  assert.deepEqual(boundaries.filter((boundary) => boundary.startsWith('sentence')), ['sentence 0', `sentence ${second}`]);
  assert.equal(boundaries.indexOf(`word ${second}`), boundaries.indexOf(`sentence ${second}`) + 1, `${boundaries}`);
  // Events follow the sound: the words come one after the other, not at once.
  const times = heard.filter(({ name }) => name === 'word').map(({ at }) => at);
  assert.ok(times.at(-1) - times[0] > 1000, `${times}`);
});

// Records what the null sink plays while the page speaks, and answers its loud samples' count and the peak.
// The sink plays on for a while after the last word, so each recording starts and ends with the sink quiet:
// otherwise one utterance's tail would count for the next.
async function record(page, settings) {
  const RATE = 22050;
  const recorder = spawn('parec', ['--raw', '--format=s16le', `--rate=${RATE}`, '--channels=1', '-d', 'speakers.monitor']);
  const samples = [];
  let lastLoud = -1;
  let odd = Buffer.alloc(0);
  recorder.stdout.on('data', (chunk) => {
    const bytes = Buffer.concat([odd, chunk]);
    const whole = bytes.length & ~1;
    for (let i = 0; i < whole; i += 2) {
      const sample = Math.abs(bytes.readInt16LE(i));
      if (sample > 500) lastLoud = samples.length;
      samples.push(sample);
    }
    odd = bytes.subarray(whole);
  });
  const quietFor = (ms) => until(() => samples.length - lastLoud > RATE * ms / 1000);
  await quietFor(300);
  const begin = samples.length;
  const { heard: [heard] } = await speak(page, [{ text: 'Speech at a null sink, measured.', ...settings }]);
  await quietFor(500);
  recorder.kill();
  const spoken = samples.slice(begin);
  // Until the last word, since a sink may take long to drain after it.
  const words = heard.filter(({ name }) => name === 'word');
  return {
    loud: spoken.filter((sample) => sample > 500).length,
    peak: spoken.reduce((peak, sample) => Math.max(peak, sample), 0),
    duration: words.at(-1).at - heard[0].at,
  };
}

test('at a PulseAudio null sink the speech is heard, and changes with rate and volume', async (t) => {
  fs.mkdirSync(path.dirname(SOCKET), { recursive: true });
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
    '-L', `module-native-protocol-unix socket=${SOCKET} auth-anonymous=1`, '-L', 'module-null-sink sink_name=speakers'],
  { stdio: 'ignore' });
  t.after(() => server.kill());
  await until(() => execFileSync('pactl', ['list', 'short', 'sinks'], { encoding: 'utf8' }).includes('speakers'));
  const { webContents: page } = await openWindow(t, { html: '<title>sound</title>' });

  const normal = await record(page, {});
  assert.ok(normal.loud > 22050 / 4, `${normal.loud} loud samples`);

  const fast = await record(page, { rate: 2 });
  assert.ok(fast.duration < normal.duration * 0.8, `${fast.duration} against ${normal.duration} ms`);
  assert.ok(fast.loud < normal.loud * 0.8, `${fast.loud} against ${normal.loud} loud samples`);

  const quiet = await record(page, { volume: 0.2 });
  assert.ok(quiet.peak < normal.peak * 0.5, `a peak of ${quiet.peak} against ${normal.peak}`);
});

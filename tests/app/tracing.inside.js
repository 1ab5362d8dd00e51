'use strict';

const assert = require('node:assert/strict');
const { once } = require('node:events');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { test } = require('node:test');
const { BrowserWindow, contentTracing } = require('vantorin');

const { until } = require('../support/sandbox');

// Answers the arguments of the callback.
const call = (name, ...args) =>
  new Promise((resolve) => contentTracing[name](...args, (...results) => resolve(results)));
const config = (categoryFilter, traceOptions = '') => ({ categoryFilter, traceOptions });

// Each event as "process category name".
async function save(method, file = 'trace.json') {
  assert.deepEqual(await call(method, file), [file]);
  const events = JSON.parse(fs.readFileSync(file)).traceEvents.filter(({ ph }) => ph !== 'M');
  const labels = events.map(({ pid, cat, name }) => `${pid === process.pid ? 'main' : 'renderer'} ${cat} ${name}`);
  return { events, labels };
}

async function open(t) {
  const window = new BrowserWindow({ show: false });
  t.after(() => window.destroy());
  fs.writeFileSync('page.html', '<script src="missing.js"></script>');
  window.loadURL(`file://${path.resolve('page.html')}`);
  await once(window.webContents, 'did-finish-load');
  return window;
}

test('a trace of a page load holds events of both processes, on one clock', async (t) => {
  assert.deepEqual(await call('getCategories'), [['ipc', 'loading', 'script', 'toplevel']]);
  await call('startRecording', config('*', 'enable-sampling,enable-systrace'));
  assert.equal(contentTracing.startRecording(config('*'), assert.fail), false);
  await open(t);
  await new Promise(setImmediate); // Takes a step of libuv, which is a task.
  const [share, count] = await call('getTraceBufferUsage');
  assert.ok(count > 0 && share === count / 100_000);

  const { events, labels } = await save('stopRecording');
  const story = ['main loading LaunchRenderer', 'renderer loading CreateDocument', 'main script did-finish-load'];
  const others = [
    'main ipc DispatchMessage',
    'main toplevel ulvo::NodeBindings::EmbedThreadRunner',
    'renderer loading DocumentLoaded',
  ];
  assert.deepEqual([...story, ...others].filter((label) => !labels.includes(label)), []);
  const times = story.map((label) => events[labels.indexOf(label)].ts);
  assert.ok(times[0] < times[1] && times[1] < times[2]);
  assert.ok(events.some(({ name, args }) => name === 'SendRequest' && args.detail.endsWith('/missing.js')));
  assert.deepEqual(await call('getTraceBufferUsage'), [0, 0]);
});

test('the filter and the options decide what is kept, in a running renderer too', async (t) => {
  const { webContents } = await open(t);
  const FILTERS = { 'load*, scr?pt': 'loading script', '-toplevel,-script': 'ipc loading', '*,-*': '' };
  for (const [filter, categories] of Object.entries(FILTERS)) {
    await call('startRecording', config(filter, 'enable-argument-filter'));
    webContents.executeJavaScript('location.reload()');
    await once(webContents, 'did-finish-load');
    const { events, labels } = await save('stopRecording');
    assert.equal([...new Set(events.map(({ cat }) => cat))].sort().join(' '), categories);
    assert.equal(labels.includes('renderer loading SendRequest'), categories !== '');
    assert.ok(events.every(({ args }) => !args.detail));
  }
});

test('monitoring runs beside a recording, and the watch fires until it is cancelled', async (t) => {
  const { webContents } = await open(t);
  await call('startMonitoring', config('script'));
  await call('startRecording', config('loading'));
  let seen = 0;
  contentTracing.setWatchEvent('script', 'ExecuteScript', () => seen++);
  webContents.executeJavaScript('1');
  await until(() => seen === 1);
  assert.deepEqual([contentTracing.cancelWatchEvent(), contentTracing.cancelWatchEvent()], [true, false]);
  assert.ok(!(await save('stopRecording')).events.some(({ cat }) => cat === 'script'));

  webContents.executeJavaScript('2');
  const { labels } = await save('captureMonitoringSnapshot');
  assert.equal(labels.filter((label) => label === 'renderer script ExecuteScript').length, 2);
  assert.equal(seen, 1);
  await call('stopMonitoring');
  assert.equal(contentTracing.stopMonitoring(assert.fail), false);
});

test('a hung renderer does not hold up the trace', async (t) => {
  await call('startRecording', config('*'));
  (await open(t)).webContents.executeJavaScript('for (;;);');
  assert.ok((await save('stopRecording')).labels.includes('main script did-finish-load'));
});

test('the result is a new temporary file for an empty path, and an empty path on failure', async () => {
  assert.throws(() => contentTracing.startRecording({ categoryFilter: '*' }, assert.fail), TypeError);
  await call('startMonitoring', config('*'));
  const [file] = await call('captureMonitoringSnapshot', '');
  assert.equal(path.dirname(file), os.tmpdir());
  assert.ok(JSON.parse(fs.readFileSync(file)).traceEvents);
  assert.deepEqual(await call('captureMonitoringSnapshot', '/dev/full'), ['']);
  await call('stopMonitoring');
});

// `ipc`, between pages and the main script.
'use strict';

const assert = require('node:assert/strict');
const { randomBytes } = require('node:crypto');
const { on, once } = require('node:events');
const { test } = require('node:test');

const { ipc } = require('vantorin');
const { setFlagsFromString } = require('node:v8');
const { runInNewContext } = require('node:vm');

const { NodePage } = require('../support/node_page');
const { openWindow } = require('../support/windows');

const ECHO = `<script>
  const { ipc } = require('vantorin');
  ipc.on('echo', (event, ...args) => ipc.send('echoed', event.sender === ipc, ...structuredClone(args)));
</script>`;

setFlagsFromString('--expose-gc');
const collectGarbage = runInNewContext('gc');

async function take(channel, count) {
  const messages = [];
  for await (const message of on(ipc, channel)) if (messages.push(message) === count) return messages;
}

test('values go both ways in order, between two windows and the main script', async (t) => {
  const pages = (await Promise.all([0, 1].map(() => openWindow(t, { html: ECHO })))).map((window) => window.webContents);
  const values = [{ list: [1, 2.5, null, { 'a.b': [true] }] }, 'héllo ☃ 😀', randomBytes(5 << 20), ...Array(100).keys()];

  const echoes = take('echoed', 2 * values.length);
  for (const value of values) pages.forEach((page, number) => page.send('echo', number, value));
  const received = await echoes;
  pages.forEach((page, number) => {
    const own = received.filter(([event]) => event.sender === page).map(([, ...args]) => args);
    assert.deepEqual(own, values.map((value) => [true, number, value]));
  });
});

// What arrives for the result of each function, wherever it runs.
const nest = (levels, inner) => (levels ? [nest(levels - 1, inner)] : inner);
const CONVERSIONS = [
  [() => [1, , 3, undefined, () => {}, Symbol(), 1n], [1, 3, null, null, null, null]],
  [() => ({ a: undefined, f() {}, get g() { throw new Error(); }, [Symbol()]: 1, toJSON: 1 }), { toJSON: 1 }],
  [() => { const twice = { a: 1 }; const root = { first: twice, second: twice }; return (root.self = root); },
    { first: { a: 1 }, second: null, self: null }],
  [() => [new Date(), /a/, new Map([[1, 2]]), new (class { own = 1; })(), new Error('x')], [{}, {}, {}, { own: 1 }, {}]],
  [() => [NaN, -Infinity, -0, 2 ** 40, '\0', '\x000'], [NaN, -Infinity, -0, 2 ** 40, '\0', '\x000']],
  [() => ({ bytes: [Buffer.from('ab').subarray(1), new Uint16Array([1])] }), { bytes: [Buffer.from('b'), Buffer.of(1, 0)] }],
  [() => JSON.parse('{"__proto__": {"a": 1}}'), JSON.parse('{"__proto__": {"a": 1}}')],
  [() => require('path').parse('/a'), { root: '/', dir: '/', base: 'a', ext: '', name: 'a' }],
  [() => JSON.parse(`${'['.repeat(200)}${']'.repeat(200)}`), nest(99, null)],
];

test('both directions convert by the same rules', async (t) => {
  const page = await NodePage.open(t, { 'index.html': ECHO });
  for (const [make, expected] of CONVERSIONS) {
    page.contents.executeJavaScript(`ipc.send('made', (${make})())`);
    assert.deepEqual((await once(ipc, 'made'))[1], expected, `from the page: ${make}`);
    page.contents.send('echo', make());
    assert.deepEqual((await once(ipc, 'echoed'))[2], expected, `to the page: ${make}`);
  }
});

test('sendSync waits for a late reply, and messages wait for it', async (t) => {
  const page = await NodePage.open(t);
  const accepted = [];
  ipc.once('ask', (event, question) => {
    event.sender.send('meanwhile');
    setTimeout(() => accepted.push(event.reply({ answer: [question] }), event.reply('again')), 50);
  });
  ipc.once('nothing', (event) => event.reply(undefined));

  assert.deepEqual(await page.run(async () => {
    const { ipc } = require('vantorin');
    const log = [];
    const delivered = new Promise((resolve) => ipc.once('meanwhile', () => resolve(log.push('delivered'))));
    log.push(structuredClone(ipc.sendSync('ask', 'é')), typeof ipc.sendSync('unheard'), typeof ipc.sendSync('nothing'));
    await delivered;
    return log;
  }), [{ answer: ['é'] }, 'undefined', 'undefined', 'delivered']);
  assert.deepEqual(accepted, [true, false]);
});

test('a message that nobody will answer is answered when its event is collected', async (t) => {
  const page = await NodePage.open(t);
  ipc.once('ignored', () => setImmediate(() => collectGarbage()));
  assert.equal(await page.run(() => typeof require('vantorin').ipc.sendSync('ignored')), 'undefined');
});

test('a page cannot raise the events of its page object', async (t) => {
  const page = await NodePage.open(t);
  const NAMES = ['destroyed', 'will-navigate', 'crashed', 'did-finish-load', 'new-window', 'error'];
  const heard = [];
  for (const name of NAMES) page.contents.on(name, () => heard.push(name));
  const after = once(ipc, 'after');
  await page.run((names) => {
    const native = process.binding('ulvo_renderer_ipc');
    for (const name of names) native.send(name, ['forged']);
    require('vantorin').ipc.send('after');
  }, NAMES);
  await after;
  assert.deepEqual([heard, page.contents.isDestroyed()], [[], false]);
});

test('a reply after the window has gone does no harm', async (t) => {
  const window = await openWindow(t, { html: '' });
  window.webContents.executeJavaScript('require("vantorin").ipc.sendSync("stuck")');
  const [event] = await once(ipc, 'stuck');
  const closed = once(window, 'closed');
  window.destroy();
  await closed;
  assert.equal(event.reply('too late'), false);
});

test('bad arguments throw in the page, and bad messages harm neither side', async (t) => {
  const page = await NodePage.open(t);
  await page.run(() => {
    const assert = require('assert');
    const { ipc } = require('vantorin');
    const native = process.binding('ulvo_renderer_ipc');
    assert.throws(() => ipc.send(1), TypeError);
    assert.throws(() => native.send(1, []), /^TypeError: Error processing argument 0/);
    assert.throws(() => native.sendSync('a', {}), /^TypeError: Error processing argument 1/);
    assert.throws(() => ipc.send('huge', Buffer.alloc(129 << 20)), /^Error: Unable to send UlvoViewHostMsg_Message$/);
    assert.strictEqual(native.sendSync('ipc-message-sync', []), '');
    ipc.send('error');
    window.errors = 0;
    onerror = () => errors++;
  });
  page.contents.send('error');
  page.contents._send('error', []);
  assert.equal(await page.run(() => errors), 0);
});

test('a frame that expands to too many values is dropped alone, and large messages still arrive', async (t) => {
  const page = await NodePage.open(t);
  let longestWait = 0;
  let last = Date.now();
  const timer = setInterval(() => {
    longestWait = Math.max(longestWait, Date.now() - last);
    last = Date.now();
  }, 50);
  t.after(() => clearInterval(timer));
  let flooded = false;
  ipc.once('x', () => (flooded = true));
  const good = take('good', 2);
  // One well-formed frame of nulls, a byte each, just under the size limit, and then a good message.
  await page.run(() => {
    const fd = Number(/--channel-fd=(\d+)/.exec(require('fs').readFileSync('/proc/self/cmdline', 'latin1'))[1]);
    const nulls = 134217713;
    const frame = Buffer.alloc(12 + 4 + 2 + 4 + nulls);
    frame.writeUInt32LE(frame.length - 12, 0);
    frame.writeUInt32LE(0x32001a, 4);
    frame.writeUInt32LE(1, 12);
    frame.write('x', 16, 'utf16le');
    frame.writeUInt32LE(nulls, 18);
    const written = require('fs').writeSync(fd, frame); if (written !== frame.length) throw new Error('wrote ' + written);
    const { ipc } = require('vantorin');
    ipc.send('good', 'x'.repeat(100 << 20));
    ipc.send('good', new Uint8Array(64 << 20), Array(1e6).fill(1));
  });
  const [[, text], [, bytes, numbers]] = await good;
  assert.deepEqual([text.length, bytes.length, numbers.length], [100 << 20, 64 << 20, 1e6]);
  assert.equal(flooded, false);
  assert.ok(longestWait < 2000, `the main process stood still for ${longestWait} ms`);
});

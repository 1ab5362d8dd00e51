// Pages' positions come from the location service, which these cases name at run time.
'use strict';

const assert = require('node:assert/strict');
const { after, test } = require('node:test');
const { BrowserWindow } = require('vantorin');

const { Sandbox } = require('../support/sandbox');
const { evaluate, load } = require('./pages');
const { makeCertificate, serve } = require('./peers');

const sandbox = new Sandbox();
after(() => sandbox.close());
const root = makeCertificate(sandbox, 'Test Root');
process.env.SSL_CERT_FILE = root.file;
const certificate = makeCertificate(sandbox, 'location', { issuer: root });
const key = 'key with&odd=chars';
process.env.GOOGLE_API_KEY = key;

const locate = () => new Promise((resolve) => navigator.geolocation.getCurrentPosition(
  ({ coords }) => resolve({ latitude: coords.latitude, longitude: coords.longitude, accuracy: coords.accuracy }),
  ({ code, message }) => resolve({ code, message }),
  { maximumAge: 0 }));

let lastPartition = 0;

// A shown window, since WebKit holds a hidden page's request back, in a session of its own.
function openPage(t) {
  const window = new BrowserWindow({ webPreferences: { nodeIntegration: false, partition: `geo-${++lastPartition}` } });
  t.after(() => window.destroy());
  return window;
}

// A location service that answers each question with `answer(request)`, and the page that asks it.
async function serveLocation(t, answer) {
  const questions = [];
  const server = await serve(t, async (request, response) => {
    if (request.method !== 'POST') return response.end('<title>page</title>');
    questions.push({ url: request.url, body: JSON.parse(Buffer.concat(await request.toArray())) });
    const [status, body] = answer(request);
    if (status) response.writeHead(status, { 'Content-Type': 'application/json' }).end(body);
  }, certificate);
  const page = openPage(t).webContents;
  assert.equal(await load(page, `${server.url}/`), 0);
  return { server, page, questions };
}

test('a page gets the service position, and a handed out token is never sent back', async (t) => {
  let n = 0;
  const { server, page, questions } = await serveLocation(t, () => [200, JSON.stringify({
    location: { lat: 51.5 + n, lng: -0.125 }, accuracy: 25 + n++, accessToken: `token-${n}` })]);
  process.env.VANTORIN_LOCATION_SERVICE = `${server.url}/`;
  assert.deepEqual(await evaluate(page, locate), { latitude: 51.5, longitude: -0.125, accuracy: 25 });
  assert.deepEqual(await evaluate(page, locate), { latitude: 52.5, longitude: -0.125, accuracy: 26 });
  const expected = { url: `/geolocation/v1/geolocate?key=${encodeURIComponent(key)}`, body: { considerIp: true } };
  assert.deepEqual(questions, [expected, expected]);
});

test('without a usable answer the position is unavailable, and the next page still gets one', async (t) => {
  let answer;
  const { server, page } = await serveLocation(t, () => answer);
  for (const [service, reply, message] of [
    ['', null, 'No location service is configured.'],
    [server.url.replace('https:', 'http:'), null, 'No location service is configured.'],
    [`https://127.0.0.1:${server.port}`, null, 'Network error. Check DNS and connectivity.'],
    [server.url, [500, '{}'], 'Returned error code 500'],
    [server.url, [200, 'not json'], 'Response was malformed'],
    [server.url, [200, '{"location": {"lat": 91, "lng": 0}, "accuracy": 1}'], 'Response was malformed'],
    [server.url, [200, '{"location": {"lat": 1, "lng": 2}}'], 'Response was malformed'],
  ]) {
    process.env.VANTORIN_LOCATION_SERVICE = service;
    answer = reply;
    assert.deepEqual(await evaluate(page, locate), { code: 2, message }, `${service} ${reply}`);
  }
  answer = [200, '{"location": {"lat": -33.9, "lng": 151.2}, "accuracy": 1000}'];
  assert.deepEqual(await evaluate(page, locate), { latitude: -33.9, longitude: 151.2, accuracy: 1000 });
});

test('a service that never answers fails within the deadline', async (t) => {
  const { server, page, questions } = await serveLocation(t, () => []);
  process.env.VANTORIN_LOCATION_SERVICE = server.url;
  const start = Date.now();
  assert.deepEqual(await evaluate(page, locate),
    { code: 2, message: 'The location service did not answer in time.' });
  const seconds = (Date.now() - start) / 1000;
  assert.ok(seconds > 9 && seconds < 20, String(seconds));
  assert.equal(questions.length, 1);
});

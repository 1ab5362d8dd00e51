// A page of 200 scripts from a server on loopback, over http and https: Vantorin, whose requests all pass its gateway,
// against a bare WebKitGTK window, which fetches them itself.
'use strict';

const path = require('node:path');

const { medians, report } = require('./support/measure');
const { figureOf, withWindows } = require('./support/windows');
const { BUILD, EXECUTABLE } = require('../tests/support/sandbox');
const { makeCertificate, serve } = require('../tests/net/peers');

const SCRIPTS = 200;
const PAGE = Array.from({ length: SCRIPTS }, (_, i) => `<script src="/s/${i}.js"></script>`).join('\n') +
  '<script>addEventListener("load", () => (document.title = performance.now()))</script>';

// Nothing is cached, so that every round fetches all of it.
function respond(request, response) {
  response.setHeader('Cache-Control', 'no-store');
  if (request.url === '/') return response.end(PAGE);
  response.setHeader('Content-Type', 'text/javascript');
  response.end(`window.count = (window.count || 0) + 1; // ${'x'.repeat(2000)}`);
}

withWindows({}, async ({ desktop }) => {
  // The servers close with the benchmark, as they would with a test.
  const endings = [];
  const scope = { after: (ending) => endings.push(ending) };
  const plain = await serve(scope, respond);
  const secure = await serve(scope, respond, makeCertificate(desktop, 'server'));
  const bare = (url) => desktop.start(path.join(BUILD, 'bench/bare_window'), [url, '--ignore-tls-errors']);
  const vantorin = (url) => desktop.start(EXECUTABLE, ['--ignore-certificate-errors', desktop.path('app'), url]);
  for (const [name, { url }, atMost] of [['http', plain, 1.2], ['https', secure, 1.4]]) {
    const times = await medians({
      bare: () => figureOf(bare(`${url}/`)),
      vantorin: () => figureOf(vantorin(`${url}/`)),
    }, 7);
    report(`${name}, bare window`, times.bare, { unit: 'ms' });
    report(`${name}, Vantorin / bare`, times.vantorin / times.bare, { atMost });
  }
  for (const ending of endings) ending();
});

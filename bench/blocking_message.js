// The round trip of `ipc.sendSync`, against WebKit's own script message with a reply.
'use strict';

const { medians, report } = require('./support/measure');
const { figureOf, withWindows } = require('./support/windows');

async function timeRoundTrips(echo) {
  const COUNT = 3000;
  let began;
  // The first half warms up.
  for (let i = -COUNT; i < COUNT; i++) {
    if (i === 0) began = performance.now();
    if (await echo(i) !== i) return;
  }
  document.title = (performance.now() - began) * 1000 / COUNT;
}

const page = (echo) => `<script>onload = () => setTimeout(${timeRoundTrips}, 500, ${echo})</script>`;
const FILES = {
  'webkit.html': page('(value) => webkit.messageHandlers.echo.postMessage(value)'),
  'ipc.html': page('((ipc) => (value) => ipc.sendSync("echo", value))(require("vantorin").ipc)'),
};

withWindows(FILES, async ({ bare, vantorin }) => {
  const { webkit, ipc } = await medians({
    webkit: () => figureOf(bare('webkit.html')),
    ipc: () => figureOf(vantorin('ipc.html')),
  }, 5);
  report('script message with a reply', webkit, { unit: 'µs' });
  report('ipc.sendSync', ipc, { unit: 'µs' });
  report('sendSync / script message', ipc / webkit, { atMost: 0.5 });
});

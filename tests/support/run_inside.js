// Runs a file of node:test cases inside the executable, on a desktop of its own, once the application is ready.
// The cases may start programs such as xdotool, and write into the working directory.
//
//   node tests/support/run_inside.js tests/app/life.inside.js
'use strict';

const path = require('node:path');

const { Desktop } = require('./desktop');

function mainScript() {
  const { test } = require('node:test');
  const { app } = require('vantorin');

  app.on('window-all-closed', () => {});
  app.on('ready', () => {
    require(process.env.TEST_FILE);
    // The runner reports when the event loop runs dry, which an application's never does.
    test('reaches the end', () => {
      setImmediate(async () => {
        await Promise.all(process.listeners('beforeExit').map((listener) => listener()));
        setImmediate(() => app.exit(process.exitCode ?? 0));
      });
    });
  });
}

async function main(file) {
  const desktop = await Desktop.open();
  const app = desktop.launch({ 'index.js': mainScript }, { env: { TEST_FILE: path.resolve(file) } });
  app.process.stdout.pipe(process.stdout);
  app.process.stderr.pipe(process.stderr);
  const [code, signal] = await app.closed;
  desktop.close();
  if (signal) console.error(`The application died of ${signal}.`);
  // An application that quits halfway has not passed.
  process.exitCode = code === 0 && /^# fail 0$/m.test(app.stdout) ? 0 : 1;
}

main(process.argv[2]);

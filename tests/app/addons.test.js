// Addons that an application's dependencies build with npm and node-gyp against the headers beside the executable.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { test } = require('node:test');

const { Desktop } = require('../support/desktop');
const { EXECUTABLE } = require('../support/sandbox');

// The V8 interface is the one that needs the headers of exactly this Node.js.
const V8_ADDON = `#include <node.h>
static void Twice(const v8::FunctionCallbackInfo<v8::Value>& info) {
  info.GetReturnValue().Set(info[0].As<v8::Number>()->Value() * 2);
}
static void Init(v8::Local<v8::Object> exports) { NODE_SET_METHOD(exports, "twice", Twice); }
NODE_MODULE(NODE_GYP_MODULE_NAME, Init)
`;

function useAddons() {
  const { app, BrowserWindow, ipc } = require('vantorin');
  const { answer } = require('answer');
  const { twice } = require('answer/twice');
  console.log('main', answer, twice(21));
  ipc.on('page', (event, ...values) => {
    console.log('page', ...values);
    app.quit();
  });
  app.on('ready', () => new BrowserWindow({ show: false }).loadURL(`file://${__dirname}/index.html`));
}

test('a dependency with addons of both interfaces is rebuilt offline from the shipped headers, and loads in the main script and a page', async (t) => {
  const desktop = await Desktop.open(t, { windowManager: false });
  desktop.write({
    'app/package.json': { name: 'addons', main: 'main.js', dependencies: { answer: '1.0.0' } },
    'app/main.js': useAddons,
    'app/index.html': `<script>
      const { ipc } = require('vantorin');
      ipc.send('page', require('answer').lengthOf([1, 2, 3]), require('answer/twice').twice(4));
    </script>`,
    'app/node_modules/answer/package.json': {
      name: 'answer', version: '1.0.0', main: 'build/Release/answer.node',
      exports: { '.': './build/Release/answer.node', './twice': './build/Release/twice.node' },
    },
    'app/node_modules/answer/binding.gyp': {
      targets: [{ target_name: 'answer', sources: ['addon.c'] }, { target_name: 'twice', sources: ['twice.cc'] }],
    },
    'app/node_modules/answer/addon.c': fs.readFileSync(path.join(__dirname, '../support/addon.c')),
    'app/node_modules/answer/twice.cc': V8_ADDON,
  });

  const rebuild = await desktop.run('npm', ['rebuild', '--offline', `--nodedir=${path.dirname(EXECUTABLE)}`], {
    cwd: desktop.path('app'),
    env: { npm_config_update_notifier: 'false', npm_config_fund: 'false', npm_config_audit: 'false' },
  });
  assert.equal(rebuild.code, 0, rebuild.stdout + rebuild.stderr);

  const { stdout, stderr } = await desktop.run(EXECUTABLE, ['app']);
  assert.deepEqual(stdout.trim().split('\n'), ['main 42 42', 'page 3 8'], stderr);
});

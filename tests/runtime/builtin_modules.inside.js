// Every process is offered every native module, and one that serves another process refuses clearly.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { NodePage } = require('../support/node_page');
const { Sandbox } = require('../support/sandbox');

const MAIN = 'the main process';
const RENDERER = 'renderer processes';
const ANY = null;

// In the order in which every environment is offered them, with the processes each serves.
const MODULES = [
  ['ulvo_browser_app', MAIN],
  ['ulvo_browser_auto_updater', MAIN],
  ['ulvo_browser_content_tracing', MAIN],
  ['ulvo_browser_dialog', MAIN],
  ['ulvo_browser_desktop_capturer', MAIN],
  ['ulvo_browser_download_item', MAIN],
  ['ulvo_browser_menu', MAIN],
  ['ulvo_browser_power_monitor', MAIN],
  ['ulvo_browser_power_save_blocker', MAIN],
  ['ulvo_browser_protocol', MAIN],
  ['ulvo_browser_global_shortcut', MAIN],
  ['ulvo_browser_session', MAIN],
  ['ulvo_browser_tray', MAIN],
  ['ulvo_browser_web_contents', MAIN],
  ['ulvo_browser_web_view_manager', MAIN],
  ['ulvo_browser_window', MAIN],
  ['ulvo_common_zarn', ANY],
  ['ulvo_common_clipboard', ANY],
  ['ulvo_common_crash_reporter', ANY],
  ['ulvo_common_id_weak_map', ANY],
  ['ulvo_common_native_image', ANY],
  ['ulvo_common_screen', MAIN], // It needs the application object.
  ['ulvo_common_shell', ANY],
  ['ulvo_common_v8_util', ANY],
  ['ulvo_renderer_ipc', RENDERER],
  ['ulvo_renderer_web_frame', RENDERER],
];

// Runs where it is asked for: what each module gives, as the names of its exports or the error it throws.
function probe(names) {
  return names.map((name) => {
    try {
      return Object.keys(process.binding(name));
    } catch (error) {
      return `${error.constructor.name}: ${error.message}`;
    }
  });
}

function expected(serving) {
  return MODULES.map(([name, serves]) =>
    serves === ANY || serves === serving ? 'exports' : `Error: Module "${name}" is only available in ${serves}`,
  );
}

function outcomes(results) {
  return results.map((result) => (Array.isArray(result) && result.length > 0 ? 'exports' : result));
}

const names = MODULES.map(([name]) => name);

test('each module gives its exports or names the processes it serves, in the main process, a page and the script runtime', async (t) => {
  const page = await NodePage.open(t);
  const sandbox = new Sandbox(t);
  sandbox.write({ 'probe.js': `process.stdout.write(JSON.stringify((${probe})(${JSON.stringify(names)})));` });
  const script = await sandbox.runAsNode(['probe.js']);
  const seen = {
    main: outcomes(probe(names)),
    page: outcomes(await page.run(probe, names)),
    script: outcomes(JSON.parse(script.stdout || '[]')),
  };
  assert.deepEqual(seen, { main: expected(MAIN), page: expected(RENDERER), script: expected('the script runtime') }, script.stderr);
});

// logind and UPower cannot run without a machine of their own, so python3-dbusmock stands in for them.
'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');

const { ask, withAnswers } = require('../support/answers');
const { Desktop } = require('../support/desktop');
const { until } = require('../support/sandbox');

const LOGIN = 'org.freedesktop.login1';
const UPOWER = 'org.freedesktop.UPower';
const SAVER = 'org.freedesktop.ScreenSaver';

// Prints why the power monitor cannot be had before "ready", and then evaluates each line of its input.
function obey() {
  const { app, powerSaveBlocker } = require('vantorin');
  try {
    console.log(require('vantorin').powerMonitor);
  } catch (error) {
    console.log(error.message);
  }
  app.on('ready', () => answerLines((line) => eval(line)));
}

async function setUp(t, { systemBus = true } = {}) {
  const desktop = await Desktop.open(t, { windowManager: false });
  desktop.env.DBUS_SYSTEM_BUS_ADDRESS = systemBus ? desktop.env.DBUS_SESSION_BUS_ADDRESS : 'unix:path=/nonexistent';
  const app = desktop.launch({ 'index.js': withAnswers(obey) });

  const call = async (name, method, ...args) => {
    const object = `/${name.replaceAll('.', '/')}`;
    const command = ['call', '--session', '--dest', name, '--object-path', object, '--method', method, ...args];
    const { code, stdout, stderr } = await desktop.run('gdbus', command);
    assert.equal(code, 0, stderr);
    return stdout;
  };
  return {
    app,
    call,
    ask: (line) => ask(app, line),
    async mock(name, ...args) {
      desktop.start('/usr/bin/python3', ['-m', 'dbusmock', ...args]);
      await until(() => call(name, 'org.freedesktop.DBus.Mock.GetCalls'));
    },
    // Waits until logind's inhibitors, each as "what mode", are these.
    inhibitorsBecome: (...expected) => until(async () => {
      const list = await call(LOGIN, `${LOGIN}.Manager.ListInhibitors`);
      const held = [...list.matchAll(/\('(.*?)', '.*?', '.*?', '(.*?)'/g)].map(([, what, mode]) => `${what} ${mode}`);
      assert.deepEqual(held, expected);
      return true;
    }),
  };
}

test('all four power events arrive, and sleep waits for "suspend"', async (t) => {
  const { app, ask, call, mock, inhibitorsBecome } = await setUp(t);
  await Promise.all([mock(LOGIN, '--template', 'logind'), mock(UPOWER, '--template', 'upower')]);
  await ask(`for (const name of ['suspend', 'resume', 'on-ac', 'on-battery']) {
    const { powerMonitor } = require('vantorin');
    powerMonitor.on(name, (...args) => console.log(name, args.length, args[0].sender === powerMonitor))
  }`.replaceAll('\n', ''));
  const prepareForSleep = (value) =>
    call(LOGIN, 'org.freedesktop.DBus.Mock.EmitSignal', `${LOGIN}.Manager`, 'PrepareForSleep', 'b', `[<${value}>]`);
  const setPower = (key, value) => call(UPOWER, 'org.freedesktop.DBus.Properties.Set', UPOWER, key, `<${value}>`);

  await inhibitorsBecome('sleep delay');
  await prepareForSleep(true);
  await inhibitorsBecome();
  await prepareForSleep(false);
  await inhibitorsBecome('sleep delay');
  await setPower('OnBattery', true);
  await setPower('LidIsClosed', true);
  await setPower('OnBattery', false);
  // Repeats are not filtered.
  await setPower('OnBattery', false);
  await app.printed(/on-ac 1 true\n.*on-ac 1 true\n/s);
  assert.equal(app.lines[0], 'Cannot initialize "power-monitor" module before app is ready');
  assert.deepEqual(app.lines.slice(2),
    ['suspend 1 true', 'resume 1 true', 'on-battery 1 true', 'on-ac 1 true', 'on-ac 1 true']);
});

test('requests share one inhibitor of the strongest kind, which changes without a gap', async (t) => {
  const { ask, call, mock, inhibitorsBecome } = await setUp(t);
  await Promise.all([mock(LOGIN, '--template', 'logind'), mock(SAVER, SAVER, '/org/freedesktop/ScreenSaver', SAVER)]);
  const calls = async (name) =>
    (await call(name, 'org.freedesktop.DBus.Mock.GetCalls')).match(/'\w*Inhibit', \[.*?\]/g);

  // Without the methods, logind has to keep the display awake too.
  assert.equal(await ask('powerSaveBlocker.start("prevent-display-sleep")'), '0');
  await inhibitorsBecome('idle:sleep block');
  assert.equal(await ask('powerSaveBlocker.stop(0)'), 'true');
  await inhibitorsBecome();

  // Each method notes how many inhibitors logind holds at that moment.
  const held = `len(dbus.SessionBus().get_object('${LOGIN}', '/org/freedesktop/login1').ListInhibitors())`;
  const addMethod = (...args) => call(SAVER, 'org.freedesktop.DBus.Mock.AddMethod', SAVER, ...args);
  await addMethod('Inhibit', 'ss', 'u', `"self.held = [${held}]; ret = 42"`);
  await addMethod('UnInhibit', 'u', '', `"self.held.append(${held})"`);
  await addMethod('Held', '', 'ai', '"ret = self.held"');

  assert.equal(await ask('[0, 0].map(() => powerSaveBlocker.start("prevent-app-suspension"))'), '1,2');
  await inhibitorsBecome('sleep block');
  assert.equal(await ask('powerSaveBlocker.start("prevent-display-sleep")'), '3');
  await inhibitorsBecome();
  assert.equal(await ask('[3, 3, 1].map((id) => powerSaveBlocker.stop(id))'), 'true,false,true');
  await until(async () => (await calls(SAVER)).length === 2);
  assert.deepEqual(await calls(SAVER), ["'Inhibit', [<'vantorin'>, <'Vantorin'>]", "'UnInhibit', [<uint32 42>]"]);
  assert.equal(await call(SAVER, `${SAVER}.Held`), '([1, 1],)\n');

  await inhibitorsBecome('sleep block');
  await ask('powerSaveBlocker.stop(2)');
  await inhibitorsBecome();
  assert.equal((await calls(LOGIN)).length, 3);
});

test('without the services, ids still work and the application quits', async (t) => {
  const { app, ask } = await setUp(t, { systemBus: false });
  assert.equal(await ask('powerSaveBlocker.start("prevent-sleep")'), 'TypeError: Error processing argument 0.');
  assert.equal(await ask('powerSaveBlocker.start("prevent-display-sleep")'), '0');
  assert.equal(await ask('[0, 1].map((id) => powerSaveBlocker.isStarted(id))'), 'true,false');
  await ask('require("vantorin").powerMonitor, app.quit()');
  assert.equal((await app.ended()).code, 0);
});

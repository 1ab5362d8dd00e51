// A sandbox with a desktop of its own: an X server, a window manager and a session bus.
'use strict';

const { EXECUTABLE, Sandbox } = require('./sandbox');

// No service files: the bus starts nothing by itself, and a test starts the peers that it wants.
const busConfiguration = (folder) => `<busconfig>
  <type>session</type>
  <listen>unix:dir=${folder}</listen>
  <policy context="default"><allow send_destination="*"/><allow receive_sender="*"/><allow own="*"/></policy>
</busconfig>`;

class Desktop extends Sandbox {
  static async open(t, { windowManager = true } = {}) {
    const desktop = new Desktop(t);
    await Promise.all([desktop.#startDisplay(), desktop.#startBus()]);
    if (windowManager) await desktop.#startWindowManager();
    return desktop;
  }

  // Starts the executable on an application made of `files` (see `write`), which get a package.json if they have none.
  launch(files, { args = [], ...options } = {}) {
    const entries = Object.entries({ 'package.json': { name: 'test-app', version: '1.0.0' }, ...files });
    this.write(Object.fromEntries(entries.map(([name, contents]) => [`app/${name}`, contents])));
    return this.start(EXECUTABLE, [...args, this.path('app')], options);
  }

  async #startDisplay() {
    const server = this.start('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-noreset', '-nolisten', 'tcp']);
    const [, number] = await server.printed(/^(\d+)\n/);
    Object.assign(this.env, { DISPLAY: `:${number}`, NO_AT_BRIDGE: '1', GSETTINGS_BACKEND: 'memory' });
  }

  async #startBus() {
    this.write({ 'bus.conf': busConfiguration(this.env.XDG_RUNTIME_DIR) });
    const bus = this.start('dbus-daemon', ['--config-file=bus.conf', '--print-address']);
    [, this.env.DBUS_SESSION_BUS_ADDRESS] = await bus.printed(/^(.+)\n/);
  }

  async #startWindowManager() {
    await this.start('openbox', ['--startup', 'echo started']).printed(/started/);
  }
}

module.exports = { Desktop };

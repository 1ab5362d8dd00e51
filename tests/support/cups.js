// A private CUPS scheduler for a sandbox: it listens on a socket in the sandbox only, and its one queue, "probe",
// takes jobs but never prints them, so each job's document stays in the spool folder to be read.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { until } = require('./sandbox');

// The scheduler and its administration tools are in /usr/sbin, which a user's PATH may lack.
const sbin = (name) => path.join('/usr/sbin', name);

class Cups {
  // With `printer` false there is no queue until `addPrinter`.
  static async start(sandbox, { printer = true } = {}) {
    const cups = new Cups(sandbox);
    await cups.#startScheduler();
    if (printer) await cups.addPrinter();
    return cups;
  }

  constructor(sandbox) {
    this.sandbox = sandbox;
    this.folder = sandbox.folder('cups');
    this.env = { CUPS_SERVER: path.join(this.folder, 'socket') };
  }

  async addPrinter() {
    await this.#admin(sbin('lpadmin'), '-p', 'probe', '-E', '-v', 'file:/dev/null');
    await this.#admin(sbin('lpadmin'), '-d', 'probe');
    // Stopped, but accepting: jobs wait in the queue with their documents.
    await this.#admin(sbin('cupsdisable'), 'probe');
  }

  // The jobs waiting in the queue, oldest first: their ids, names and documents' paths.
  async jobs() {
    const { stdout } = await this.sandbox.run('lpq', ['-P', 'probe'], { env: this.env });
    // "Rank    Owner   Job     File(s)                         Total Size"
    return [...stdout.matchAll(/^\S+\s+\S+\s+(\d+)\s+(.*?)\s+\d+ bytes$/gm)].map(([, id, name]) => ({
      id: Number(id),
      name,
      document: path.join(this.folder, 'spool', `d${id.padStart(5, '0')}-001`),
    }));
  }

  async #startScheduler() {
    const folder = this.folder;
    this.sandbox.folder('cups/spool/tmp');
    fs.writeFileSync(
      path.join(folder, 'cups-files.conf'),
      [
        `ServerRoot ${folder}`,
        `RequestRoot ${folder}/spool`,
        `TempDir ${folder}/spool/tmp`,
        `CacheDir ${folder}/cache`,
        `StateDir ${folder}/state`,
        `AccessLog ${folder}/access.log`,
        `ErrorLog ${folder}/error.log`,
        `PageLog ${folder}/page.log`,
        `Printcap ${folder}/printcap`,
        'FileDevice Yes',
        '',
      ].join('\n'),
    );
    fs.writeFileSync(
      path.join(folder, 'cupsd.conf'),
      [
        `Listen ${this.env.CUPS_SERVER}`,
        'Browsing No',
        'WebInterface No',
        'PreserveJobFiles Yes',
        '<Policy default>',
        '<Limit All>',
        'Order deny,allow',
        '</Limit>',
        '</Policy>',
        '',
      ].join('\n'),
    );
    for (const name of ['cache', 'state']) this.sandbox.folder(`cups/${name}`);
    this.scheduler = this.sandbox.start(sbin('cupsd'), [
      '-f',
      '-c',
      path.join(folder, 'cupsd.conf'),
      '-s',
      path.join(folder, 'cups-files.conf'),
    ]);
    await until(() => fs.existsSync(this.env.CUPS_SERVER));
  }

  async #admin(command, ...args) {
    const { code, stderr } = await this.sandbox.run(command, args, { env: this.env });
    if (code !== 0) throw new Error(`${command} ${args.join(' ')} failed: ${stderr}`);
  }
}

module.exports = { Cups };

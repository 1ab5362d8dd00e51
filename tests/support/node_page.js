// For *.inside.js tests: a file: page in a folder of its own, in which functions can be run.
'use strict';

const { once } = require('node:events');
const { pathToFileURL } = require('node:url');

const { ipc } = require('vantorin');

const { DEADLINE_MS, Sandbox } = require('./sandbox');

const { create } = process.binding('ulvo_browser_web_contents');

let lastRun = 0;

// Runs in the page. One without integration needs a preload script that gives it `report`.
async function runAndReport(channel, script, args) {
  const report = window.report ?? require('vantorin').ipc.send;
  try {
    report(channel, await script(...args));
  } catch (error) {
    report(channel, null, `${error}\n${error?.stack}`);
  }
}

class NodePage {
  // `files` are as for Sandbox.write, and a "preload.js" among them is the preload script.
  static async open(t, files = {}, preferences = {}) {
    const page = new NodePage();
    page.sandbox = new Sandbox();
    page.sandbox.write({ 'index.html': '<!doctype html><meta charset="utf-8"><body>', ...files });
    const preload = 'preload.js' in files ? { preload: page.sandbox.path('preload.js') } : {};
    page.contents = create({ ...preload, ...preferences });
    t?.after(() => page.close());
    await page.load();
    return page;
  }

  async load(url = pathToFileURL(this.sandbox.path('index.html')).href) {
    this.contents.loadURL(url);
    await once(this.contents, 'did-finish-load');
  }

  // Answers what `script(...args)` resolves to in the page, as a message delivers it.
  async run(script, ...args) {
    const channel = `run ${++lastRun}`;
    const reported = new Promise((resolve, reject) => {
      ipc.once(channel, (...args) => resolve(args));
      setTimeout(() => reject(new Error(`The page did not finish ${script}`)), DEADLINE_MS);
    });
    this.contents.executeJavaScript(`(${runAndReport})('${channel}', ${script}, ${JSON.stringify(args)})`);
    const [, result, failure] = await reported;
    if (failure) throw new Error(`In the page: ${failure}`);
    return result;
  }

  close() {
    if (!this.contents.isDestroyed()) this.contents.destroy();
    this.sandbox.close();
  }
}

module.exports = { NodePage };

// Drives pages that have no window, from a test that runs inside the application.
'use strict';

const { on } = require('node:events');

const { app } = require('vantorin');

const { create } = process.binding('ulvo_browser_web_contents');

let lastId = 0;
// The name of the page's store of answers, and the start of a title that carries them.
const ANSWERS = 'vantorinTestAnswers=';

// A page in a session of its own, unless `preferences` name one.
function openPage(t, preferences = {}) {
  const page = create({ nodeIntegration: false, partition: `test-${++lastId}`, ...preferences });
  t.after(() => page.isDestroyed() || page.destroy());
  return page;
}

// Answers 0 once `url` has loaded, or the code with which it failed.
function load(page, url) {
  return new Promise((resolve) => {
    const fail = (event, code) => finish(code);
    const listeners = Object.entries({
      'did-finish-load': () => finish(0),
      'did-fail-load': fail,
      'did-fail-provisional-load': fail,
    });
    function finish(code) {
      for (const [name, listener] of listeners) page.off(name, listener);
      resolve(code);
    }
    for (const [name, listener] of listeners) page.on(name, listener);
    page.loadURL(url);
  });
}

// Calls `fn`, which may be asynchronous, in the page. The answer must be short, since it travels in the title.
// Two titles set close together may come as one change, the later, so each title carries every answer that has not
// been taken yet.
async function evaluate(page, fn, ...args) {
  const tag = String(++lastId);
  page.executeJavaScript(`(async () => (${fn})(...${JSON.stringify(args)}))()
    .then((value) => ({ value }), (error) => ({ error: String(error) }))
    .then((outcome) => {
      const answers = (window[${JSON.stringify(ANSWERS)}] ??= {});
      answers[${JSON.stringify(tag)}] = outcome;
      document.title = ${JSON.stringify(ANSWERS)} + JSON.stringify(answers);
    })`);
  for await (const [, title] of on(page, '-page-title-updated')) {
    if (!title.startsWith(ANSWERS)) continue;
    const answers = JSON.parse(title.slice(ANSWERS.length));
    if (!Object.hasOwn(answers, tag)) continue;
    page.executeJavaScript(`delete window[${JSON.stringify(ANSWERS)}][${JSON.stringify(tag)}]`);
    const { value, error } = answers[tag];
    if (error) throw new Error(error);
    return value;
  }
}

const bodyText = (page) => evaluate(page, () => document.body.textContent);

// Listens to an event of `app` until the test ends, and answers the list that collects its arguments.
function onApp(t, name, listener = () => {}) {
  const calls = [];
  const collect = (event, ...args) => calls.push(args) && listener(event, ...args);
  app.on(name, collect);
  t.after(() => app.off(name, collect));
  return calls;
}

module.exports = { bodyText, evaluate, load, onApp, openPage };

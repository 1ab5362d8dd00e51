'use strict';

const assert = require('node:assert/strict');
const { on, once } = require('node:events');
const { test } = require('node:test');

const { create } = process.binding('ulvo_browser_web_contents');

async function openPage(t, preferences = {}) {
  const page = create({ nodeIntegration: false, ...preferences });
  t.after(() => page.destroy());
  page.loadURL('data:text/html,<p>A page without scripts');
  page.executeJavaScript('window.early = true');
  await once(page, 'did-finish-load');
  return page;
}

// What the page makes of `expression`, after the scripts sent so far.
async function ask(page, expression) {
  page.executeJavaScript(`document.title = '=' + JSON.stringify(${expression})`);
  for await (const [, title] of on(page, '-page-title-updated')) {
    if (title.startsWith('=')) return JSON.parse(title.slice(1));
  }
}

test('scripts run in order, with a user gesture only when asked, and none before the first document', async (t) => {
  const page = await openPage(t);
  page.executeJavaScript('var log = [window.early]');
  for (const [name, gesture] of [['a', false], ['é', true], ['c', true]]) {
    page.executeJavaScript(`log.push(['${name}', navigator.userActivation.isActive])`, gesture);
  }
  page.executeJavaScript('log.push("end")');
  assert.deepEqual(await ask(page, 'log'), [null, ['a', false], ['é', true], ['c', true], 'end']);
});

test('a script that throws is reported to the page, which goes on', async (t) => {
  const page = await openPage(t);
  page.executeJavaScript('onerror = (message) => { window.reported = message; }');
  page.executeJavaScript('throw new RangeError("too far")');
  assert.match(await ask(page, 'reported'), /RangeError: too far/);
});

test('zoomFactor scales the page, unless it is not positive', async (t) => {
  const widths = [];
  for (const zoomFactor of [1, 2, 0]) {
    const page = await openPage(t, { zoomFactor });
    page.executeJavaScript('document.body.style.border = "0.5px solid"');
    widths.push(await ask(page, 'getComputedStyle(document.body).borderTopWidth'));
  }
  assert.deepEqual(widths, ['1px', '0.5px', '1px']);
});

// Spell checking by the page's own checker, which decides the underlines that the user sees.
'use strict';

const assert = require('node:assert/strict');
const fs = require('node:fs');
const { test } = require('node:test');
const { pathToFileURL } = require('node:url');

const { clipboard } = require('vantorin');
const { evaluate } = require('../net/pages');
const { until } = require('../support/sandbox');
const { convert } = require('../support/pictures');
const { clientBounds, openWindow, xdotool } = require('../support/windows');

// An editable that fills the page in large print, whose checker rejects the words of `rejected`, records what it is
// asked in `asked`, and is told whether to correct swapped letters. Without `rejected`, the page has no checker.
const editor = (rejected, { autoCorrect = false, tag = 'div contenteditable' } = {}) => `
  <style>body { margin: 0 } #editor { font: 32px/60px monospace; width: 1000px; height: 300px; border: 0;
    padding: 10px; outline: none; resize: none; color: black; background: white; caret-color: transparent }</style>
  <${tag} id="editor"></${tag.split(' ')[0]}>
  <script>
    const asked = [];
    const rejected = ${JSON.stringify(rejected)};
    if (rejected) {
      require('vantorin').webFrame.setSpellCheckProvider('en-US', ${autoCorrect}, {
        spellCheck(word) { asked.push(word); return !rejected.includes(word); },
      });
    }
    editor.focus();
  </script>`;

async function openEditor(t, rejected, options) {
  const webPreferences = { nodeIntegration: Boolean(rejected) };
  const window = await openWindow(t, { width: 1040, height: 340, webPreferences, html: editor(rejected, options) });
  const page = window.webContents;
  window.focus();
  await until(() => evaluate(page, () => document.hasFocus() && document.activeElement === editor));
  return { window, page };
}

async function type(page, text) {
  await xdotool('type', '--delay', 30, text);
  await until(() => evaluate(page, (text) => (editor.value ?? editor.innerText).includes(text.trimEnd()), text));
}

// The boxes, in the page, of each occurrence of `word` in the editable. A text field's are measured, in one line.
const boxesOf = (page, word) =>
  evaluate(page, (word) => {
    const pattern = new RegExp(`(?<![\\p{L}'])${word}(?![\\p{L}'])`, 'gu');
    const round = ({ left, right, top, bottom }) => ({
      left: Math.round(left), right: Math.round(right), top: Math.round(top), bottom: Math.round(bottom),
    });
    if (editor.value !== undefined) {
      const context = document.createElement('canvas').getContext('2d');
      context.font = getComputedStyle(editor).font;
      const width = (text) => context.measureText(text).width;
      const { left, top } = editor.getBoundingClientRect();
      return [...editor.value.matchAll(pattern)].map(({ index }) => {
        const start = left + 10 + width(editor.value.slice(0, index));
        return round({ left: start, right: start + width(word), top: top + 10, bottom: top + 70 });
      });
    }
    const boxes = [];
    const walker = document.createTreeWalker(editor, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const { index } of node.data.matchAll(pattern)) {
        const range = new Range();
        range.setStart(node, index);
        range.setEnd(node, index + word.length);
        // At the start of a line, the range also holds the end of the line before.
        const rects = [...range.getClientRects()];
        boxes.push(round(rects.reduce((a, b) => (b.width > a.width ? b : a))));
      }
    }
    return boxes;
  }, word);

// The page's picture as rows of [red, green, blue].
async function capture(window) {
  const image = await new Promise((resolve) => window.capturePage(resolve));
  const { width, height } = image.getSize();
  const pixels = convert(['png:-', '-depth', '8', 'rgb:-'], image.toPng());
  return { width, height, at: (x, y) => [...pixels.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)] };
}

async function redPixels(window) {
  const picture = await capture(window);
  let red = 0;
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const [r, g, b] = picture.at(x, y);
      if (r - b > 100 && r - g > 100) red++;
    }
  }
  return red;
}

// How many red pixels are just below each occurrence of the word: the misspelling marker.
async function underlines(window, word) {
  const picture = await capture(window);
  const counts = [];
  for (const box of await boxesOf(window.webContents, word)) {
    let red = 0;
    for (let y = box.top + 1; y < Math.min(box.bottom + 6, picture.height); y++) {
      for (let x = box.left; x < box.right; x++) {
        const [r, g, b] = picture.at(x, y);
        if (r - b > 100 && r - g > 100) red++;
      }
    }
    counts.push(red);
  }
  return counts;
}

// Until each word of `expected` has its underline, or none, in every occurrence, and at least that many occurrences.
async function expectUnderlines(window, expected) {
  let seen;
  const matches = async () => {
    seen = {};
    for (const [word, marked] of Object.entries(expected)) seen[word] = (await underlines(window, word)).map((red) => red > 5);
    return Object.entries(expected).every(([word, marked]) => seen[word].length > 0 && seen[word].every((each) => each === marked));
  };
  await until(matches).catch(async () => {
    require('node:fs').writeFileSync(`/tmp/spell-${window.id}.png`, (await new Promise((resolve) => window.capturePage(resolve))).toPng());
    assert.fail(`underlines: ${JSON.stringify(seen)}`);
  });
}

test('only the words that the checker rejects are underlined, typed or pasted, and a contraction of good parts passes', async (t) => {
  const { window, page } = await openEditor(t, ['banana', 'wrongg', "can't", 'bananas']);
  await type(page, "zzqx banana can't wrongg 42 ");
  clipboard.writeText('pasted bananas wrongg zzqx ');
  await xdotool('key', 'ctrl+v');
  await until(() => evaluate(page, () => editor.innerText.includes('pasted bananas')));
  await type(page, 'end ');
  await expectUnderlines(window, { banana: true, wrongg: true, bananas: true, zzqx: false, "can't": false, pasted: false });

  // The contraction's parts were asked about, since the whole was rejected.
  assert.ok(await evaluate(page, () => ["can't", 'can', 't'].every((word) => asked.includes(word))));
});

test('a right click on a misspelled word offers no suggestions, and typing goes on in the text', async (t) => {
  const { window, page } = await openEditor(t, ['wrongg']);
  await type(page, 'one wrongg ');
  await expectUnderlines(window, { wrongg: true, one: false });
  await evaluate(page, () => editor.addEventListener('contextmenu', () => (window.clicked = true)));
  const [box] = await boxesOf(page, 'wrongg');
  const { x, y } = await clientBounds(window);
  await xdotool('mousemove', x + (box.left + box.right) / 2, y + (box.top + box.bottom) / 2, 'click', 3);
  await until(() => evaluate(page, () => window.clicked));
  // A menu would take the keys. The click put the caret into the word.
  await xdotool('key', 'ctrl+End');
  await type(page, 'two ');
  assert.equal(await evaluate(page, () => editor.innerText.trim()), 'one wrongg two');
  await expectUnderlines(window, { wrongg: true, two: false });
});

test('each window keeps its own checker, and one without a checker has no underlines', async (t) => {
  const first = await openEditor(t, ['alpha']);
  await type(first.page, 'alpha beta ');
  const second = await openEditor(t, ['beta'], { tag: 'textarea' });
  await type(second.page, 'alpha beta ');
  await expectUnderlines(second.window, { alpha: false, beta: true });
  first.window.focus();
  await until(() => evaluate(first.page, () => document.hasFocus()));
  await type(first.page, 'beta alpha ');
  await expectUnderlines(first.window, { alpha: true, beta: false });

  const third = await openEditor(t, null);
  await type(third.page, 'alpha beta ');
  assert.equal(await redPixels(third.window), 0);

  // An edit that the main script makes is the page's input too.
  first.window.focus();
  await until(() => evaluate(first.page, () => document.hasFocus()));
  await type(first.page, 'alpha ');
  third.page.replaceMisspelling('alpha gamma ');
  await until(() => evaluate(third.page, () => editor.innerText.includes('gamma')));
  assert.equal(await redPixels(third.window), 0);
});

test('an edit that the main script makes is checked for its page, while the user types in another', async (t) => {
  const checked = await openEditor(t, ['alpha']);
  const unchecked = await openEditor(t, null);
  checked.window.focus();
  await until(() => evaluate(checked.page, () => document.hasFocus()));
  // The page is slow to make the edit, while keys reach the other window.
  await evaluate(unchecked.page, () =>
    editor.addEventListener('beforeinput', () => {
      for (const end = Date.now() + 600; Date.now() < end; );
    }),
  );
  unchecked.page.replaceMisspelling('alpha beta ');
  await xdotool('type', '--delay', 30, 'alpha beta ');
  await until(() => evaluate(unchecked.page, () => editor.innerText.includes('beta')));
  await until(() => evaluate(checked.page, () => editor.innerText.includes('beta')));
  await expectUnderlines(checked.window, { alpha: true, beta: false });
  assert.equal(await redPixels(unchecked.window), 0);
});

test("a new document drops the checker of the one before", async (t) => {
  const { window, page } = await openEditor(t, ['alpha']);
  await type(page, 'alpha ');
  await expectUnderlines(window, { alpha: true });
  fs.writeFileSync('unchecked.html', editor(null));
  await new Promise((resolve) => {
    page.once('did-finish-load', resolve);
    window.loadURL(pathToFileURL('unchecked.html').href);
  });
  await until(() => evaluate(page, () => document.activeElement === editor));
  await type(page, 'alpha ');
  assert.equal(await redPixels(window), 0);
});

test('a checker may correct swapped letters, is asked only about text with letters, and may replace itself', async (t) => {
  const window = await openWindow(t, {
    width: 600,
    height: 200,
    html: `<textarea id="editor"></textarea><div contenteditable id="rich"></div>
      <input type="password" id="secret"><textarea id="plain" spellcheck="false"></textarea><script>
      const { webFrame } = require('vantorin');
      let asked = [];
      const accepted = ['the', 'ba', 'bac', 'acb', 'one'];
      const provide = (autoCorrect) => webFrame.setSpellCheckProvider('en-US', autoCorrect, {
        spellCheck(word) { asked.push(word); return accepted.includes(word); },
      });
      provide(true);
      editor.focus();
    </script>`,
  });
  const page = window.webContents;
  window.focus();
  await until(() => evaluate(page, () => document.hasFocus() && document.activeElement === editor));
  const typed = async (text) => {
    await xdotool('type', '--delay', 30, text);
    return until(() => evaluate(page, (length) => editor.value.length >= length && editor.value, text.length));
  };

  // One swap that the checker accepts corrects a word; two, or a word of more than eight letters, do not.
  assert.equal(await typed('teh ab abc abcdefghi, '), 'the ba abc abcdefghi, ');
  await evaluate(page, () => {
    editor.value = '';
    asked = [];
    provide(false);
  });
  assert.equal(await typed('teh 12 '), 'teh 12 ');
  await evaluate(page, () => {
    editor.value = '';
    asked = [];
  });
  await typed('3.5 12, ');
  assert.deepEqual(await evaluate(page, () => asked), []);

  // A checker that sets another while it is being asked lets the check finish.
  await evaluate(page, () => {
    editor.value = '';
    window.second = [];
    webFrame.setSpellCheckProvider('en-US', true, {
      spellCheck(word) {
        webFrame.setSpellCheckProvider('en-US', true, { spellCheck: (word) => second.push(word) > 0 });
        return false;
      },
    });
  });
  assert.equal(await typed('teh nine '), 'teh nine ');
  assert.ok(await evaluate(page, () => second.includes('nine')));

  // Neither a password nor a field that asks for no checks is checked.
  for (const field of ['secret', 'plain']) {
    await evaluate(page, (field) => {
      asked = [];
      provide(true);
      document.getElementById(field).focus();
    }, field);
    await xdotool('type', '--delay', 30, 'teh ');
    await until(() => evaluate(page, (field) => document.getElementById(field).value === 'teh ', field));
    assert.deepEqual(await evaluate(page, () => asked), []);
  }

  // In an editable too.
  await evaluate(page, () => {
    provide(true);
    rich.focus();
  });
  await xdotool('type', '--delay', 30, 'teh ab ');
  await until(() => evaluate(page, () => /^the\sba\s$/.test(rich.textContent)));
});

test('a checker must have spellCheck, which counts only as a function', async (t) => {
  const window = await openWindow(t, { html: '<p>Text</p>' });
  const errors = await evaluate(window.webContents, () => {
    const { webFrame } = require('vantorin');
    const error = (...args) => {
      try {
        webFrame.setSpellCheckProvider(...args);
        return null;
      } catch (error) {
        return `${error.name}: ${error.message}`;
      }
    };
    return [
      error('en-US', false, {}),
      error('en-US', false, { spellcheck() {} }),
      error('en-US', false, { spellCheck: 1 }),
      error('en-US', false, Object.create({ spellCheck: () => true })),
      error('en-US', 'yes', { spellCheck: () => true }) !== null,
      error(1, false, { spellCheck: () => true }) !== null,
    ];
  });
  assert.deepEqual(errors, [
    'Error: "spellCheck" has to be defined',
    'Error: "spellCheck" has to be defined',
    null,
    null,
    true,
    true,
  ]);
});

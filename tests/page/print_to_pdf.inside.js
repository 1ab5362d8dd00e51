// A page prints itself to PDF with no printer and no print server, and the PDF keeps its text.
'use strict';

const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { test } = require('node:test');

const { evaluate, load, openPage } = require('../net/pages');
const { serve } = require('./site');

// Three pages, each a block of colour that starts at the page's top left corner.
const PAGES = `<!doctype html><style>body{margin:0} p{margin:0;height:200px;background:rgb(255,0,0)}
p+p{break-before:page}</style><p>first page<p>second page<p>third page`;

let count = 0;

async function pageOf(t, html) {
  const file = path.resolve(`print-${++count}.html`);
  fs.writeFileSync(file, html);
  const page = openPage(t);
  assert.equal(await load(page, pathToFileURL(file).href), 0);
  return page;
}

// Answers the arguments of the one call of the callback.
function printToPDF(page, options) {
  return new Promise((resolve) => {
    page.printToPDF(options, (...args) => resolve(args));
  });
}

function inspect(pdf, tool, ...args) {
  const file = path.resolve(`printed-${++count}.pdf`);
  fs.writeFileSync(file, pdf);
  return execFileSync(tool, [...args, file, ...(tool === 'pdftotext' ? ['-'] : [])], { encoding: 'latin1' });
}

// The engine's fonts join letters such as "fi" into one glyph.
function textOf(pdf) {
  return Buffer.from(inspect(pdf, 'pdftotext', '-raw', '-enc', 'UTF-8'), 'latin1').toString().normalize('NFKC');
}

// The page sizes in points, and the text of each page.
function describe(pdf) {
  const info = inspect(pdf, 'pdfinfo', '-f', '1', '-l', '1000');
  const sizes = [...info.matchAll(/Page +\d+ size: +([\d.]+) x ([\d.]+)/g)].map((m) => [Math.round(m[1]), Math.round(m[2])]);
  const text = textOf(pdf).split('\f').slice(0, -1).map((page) => page.trim());
  return { sizes, text };
}

// The colour at (x, y) points of the first page.
function pixel(pdf, x, y) {
  const ppm = Buffer.from(inspect(pdf, 'pdftoppm', '-r', '72', '-f', '1', '-l', '1', '-x', x, '-y', y, '-W', '1', '-H', '1'), 'latin1');
  return [...ppm.subarray(ppm.length - 3)];
}

test('the asked size, orientation and range come out as pages with their text', async (t) => {
  const page = await pageOf(t, PAGES);
  const all = ['first page', 'second page', 'third page'];
  const cases = [
    [{}, { sizes: Array(3).fill([595, 842]), text: all }],
    [{ pageSize: 'Letter', landscape: true }, { sizes: Array(3).fill([792, 612]), text: all }],
    [{ pageRanges: [{ from: 2, to: 2 }, { from: 0, to: 0 }, { from: 2, to: 9 }] },
      { sizes: Array(2).fill([595, 842]), text: ['first page', 'third page'] }],
    [{ pageRanges: { from: -5, to: 1 } }, { sizes: Array(2).fill([595, 842]), text: all.slice(0, 2) }],
  ];
  for (const [options, expected] of cases) {
    const [error, pdf] = await printToPDF(page, options);
    assert.equal(error, null, JSON.stringify(options));
    assert.ok(Buffer.isBuffer(pdf));
    assert.deepEqual(describe(pdf), expected, JSON.stringify(options));
  }
});

test('backgrounds and margins follow the options', async (t) => {
  const page = await pageOf(t, PAGES);
  const RED = [255, 0, 0];
  const WHITE = [255, 255, 255];
  // Near the top of the paper, beside the text, and then below the default margin.
  const cases = [
    [{ printBackground: true, marginsType: 1 }, RED, RED],
    [{ printBackground: true }, WHITE, RED],
    [{ marginsType: 1 }, WHITE, WHITE],
  ];
  for (const [options, corner, inside] of cases) {
    const [error, pdf] = await printToPDF(page, options);
    assert.equal(error, null);
    assert.deepEqual([pixel(pdf, 400, 5), pixel(pdf, 400, 100)], [corner, inside], JSON.stringify(options));
  }
});

test('requests that overlap each get their own document', async (t) => {
  const page = await pageOf(t, PAGES);
  const answers = await Promise.all([0, 1, 2].map((n) => printToPDF(page, { pageRanges: [{ from: n, to: n }] })));
  assert.deepEqual(answers.map(([error, pdf]) => [error, describe(pdf).text]),
    [[null, ['first page']], [null, ['second page']], [null, ['third page']]]);
});

test('what cannot be printed is reported as a failure once, and the page prints afterwards', async (t) => {
  const page = await pageOf(t, PAGES);
  for (const options of [{ pageSize: 'Poster' }, { marginsType: 7 }, { pageRanges: [{ from: 5, to: 8 }] },
    { pageRanges: [{ from: 0 }] }]) {
    const calls = [];
    await new Promise((resolve) => {
      page.printToPDF(options, (...args) => calls.push(args) && resolve());
    });
    await new Promise(setImmediate);
    assert.equal(calls.length, 1);
    const [[error, data]] = calls;
    assert.equal(error?.message, 'Fail to generate PDF', JSON.stringify(options));
    assert.equal(data, null);
  }
  const [error, pdf] = await printToPDF(page, { pageRanges: [{ from: 1, to: 100000000 }] });
  assert.equal(error, null);
  assert.deepEqual(describe(pdf).text, ['second page', 'third page']);
});

// The process ids of this application's renderers.
function renderers() {
  return fs.readFileSync(`/proc/self/task/${process.pid}/children`, 'utf8').split(' ').filter(Boolean).map(Number)
    .filter((pid) => fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('--type=renderer'));
}

test('a renderer that dies in the middle fails its requests, and the reloaded page prints', async (t) => {
  const others = renderers();
  const page = await pageOf(t, PAGES);
  const [pid] = renderers().filter((renderer) => !others.includes(renderer));
  const answers = [printToPDF(page, {}), printToPDF(page, { landscape: true })];
  process.kill(pid, 'SIGKILL');
  for (const [error, data] of await Promise.all(answers)) {
    assert.equal(error?.message, 'Fail to generate PDF');
    assert.equal(data, null);
  }
  assert.equal(await load(page, page.getURL()), 0);
  const [error, pdf] = await printToPDF(page, {});
  assert.equal(error, null);
  assert.equal(describe(pdf).text.length, 3);
});

test('the page rule of the document sets the size and margins, and marginsType 1 its margins alone', async (t) => {
  const page = await pageOf(t, `<!doctype html><style>@page { size: 300pt 400pt; margin: 50pt 0 0 100pt }
body { margin: 0 } p { margin: 0; height: 60pt; background: rgb(0, 0, 255) }</style><p>blue`);
  const BLUE = [0, 0, 255];
  const WHITE = [255, 255, 255];
  const cases = [
    [{ printBackground: true }, [[WHITE, BLUE], [WHITE, WHITE]]],
    [{ printBackground: true, marginsType: 1 }, [[BLUE, BLUE], [BLUE, BLUE]]],
  ];
  for (const [options, expected] of cases) {
    const [error, pdf] = await printToPDF(page, options);
    assert.equal(error, null);
    assert.deepEqual(describe(pdf).sizes, [[300, 400]], JSON.stringify(options));
    // Above the block and in it, then left of it: the rule's margins are 50pt at the top and 100pt at the left.
    assert.deepEqual([[pixel(pdf, 200, 20), pixel(pdf, 200, 55)], [pixel(pdf, 50, 20), pixel(pdf, 50, 55)]], expected,
      JSON.stringify(options));
  }
});

test("with marginsType 1 or 2 a page rule's margins give way, and a rule that leaves no room gives way whole", async (t) => {
  const WORD = '<p style="font: 20px sans-serif; margin: 0">Measured</p>';
  // The width of the first word in points, and the size of the first page.
  const measure = async (page, options) => {
    const [error, pdf] = await printToPDF(page, options);
    assert.equal(error, null);
    const [, from, to] = /<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)"/.exec(inspect(pdf, 'pdftotext', '-bbox'));
    return [Math.round(to - from), describe(pdf).sizes[0]];
  };
  const [width] = await measure(await pageOf(t, `<!doctype html>${WORD}`), {});
  for (const [rule, size] of [['margin: 3in', [595, 842]], ['size: A5 landscape; margin: 2cm', [595, 420]],
    ['size: 1in 1in; margin: 1in', [595, 842]]]) {
    const page = await pageOf(t, `<!doctype html><style>@page { ${rule} }</style>${WORD}`);
    for (const marginsType of [1, 2]) {
      assert.deepEqual(await measure(page, { marginsType }), [width, size], `${rule}, marginsType ${marginsType}`);
    }
  }
});

test('a page rule names its paper and orientation', async (t) => {
  for (const [size, expected] of [['A5 landscape', [595, 420]], ['landscape', [842, 595]], ['letter', [612, 792]],
    ['0pt', [595, 842]]]) {
    const page = await pageOf(t, `<!doctype html><style>@page { size: ${size} }</style>text`);
    const [error, pdf] = await printToPDF(page, {});
    assert.equal(error, null);
    assert.deepEqual(describe(pdf).sizes, [expected], size);
  }
});

test('selectionOnly prints the selected text alone, and runs none of its scripts', async (t) => {
  const site = await serve(t, {
    '/page': `<!doctype html><style>b { color: rgb(0, 128, 0) }</style><p>before
<p id=chosen>chosen <b>words</b><img src=/picture><script>new Image().src = '/ran'</script><p>after`,
  });
  const page = openPage(t);
  assert.equal(await load(page, site.url('/page')), 0);
  const ran = () => site.requests.filter((request) => request.url === '/ran').length;
  assert.equal(ran(), 1);
  await evaluate(page, () => getSelection().selectAllChildren(document.getElementById('chosen')));
  const [error, pdf] = await printToPDF(page, { selectionOnly: true });
  assert.equal(error, null);
  assert.deepEqual(describe(pdf).text, ['chosen words']);
  // The copy loads what it shows from the page's address.
  assert.ok(site.requests.filter((request) => request.url === '/picture').length > 1);
  assert.equal(ran(), 1);

  // With nothing selected, the whole page.
  await evaluate(page, () => getSelection().removeAllRanges());
  const [, whole] = await printToPDF(page, { selectionOnly: true });
  assert.deepEqual(describe(whole).text, ['before\nchosen words\nafter']);
});

test('a selection whose copy never finishes loading is printed as it stands', async (t) => {
  let sheets = 0;
  const site = await serve(t, {
    '/page': '<!doctype html><link rel=stylesheet href=/sheet><p>before<p id=chosen>chosen <b>words</b><p>after',
    // The page's own load gets the style sheet; the copy's waits for ever.
    '/sheet': (request, response) => {
      if (++sheets === 1) response.end();
    },
  });
  const page = openPage(t);
  assert.equal(await load(page, site.url('/page')), 0);
  await evaluate(page, () => getSelection().selectAllChildren(document.getElementById('chosen')));
  const [error, pdf] = await printToPDF(page, { selectionOnly: true });
  assert.equal(error, null);
  assert.deepEqual(describe(pdf).text, ['chosen words']);
  assert.equal(sheets, 2);
  // The requests after it are not held up.
  const [, whole] = await printToPDF(page, {});
  assert.deepEqual(describe(whole).text, ['before\nchosen words\nafter']);
});

test('a page destroyed while it prints drops its callbacks, and other pages go on printing', async (t) => {
  const doomed = await pageOf(t, PAGES);
  const calls = [];
  doomed.printToPDF({}, (...args) => calls.push(args));
  doomed.destroy();
  const other = await pageOf(t, PAGES);
  const [error, pdf] = await printToPDF(other, { pageRanges: { from: 1, to: 1 } });
  assert.equal(error, null);
  assert.deepEqual(describe(pdf).text, ['second page']);
  assert.deepEqual(calls, []);
});

test('a selection in the focused frame prints that frame alone, and selectionOnly its selection', async (t) => {
  const page = await pageOf(t, `<!doctype html><p>outer words<iframe srcdoc="<style>@page { size: 300pt 400pt }</style>
<p>inner words<p id=chosen>100% #1 a+b &amp; c<p id=ran></p><script>document.getElementById('ran').textContent += 'ran'</script>">
</iframe>`);
  const select = (id) => evaluate(page, (id) => {
    const frame = document.querySelector('iframe');
    frame.contentWindow.focus();
    const inner = frame.contentDocument;
    inner.getSelection().selectAllChildren(id ? inner.getElementById(id) : inner.body);
  }, id);
  await select(null);
  const whole = describe((await printToPDF(page, {}))[1]);
  // The frame's own page rule, and its text without the page's; its script ran once, in the page alone.
  assert.deepEqual(whole, { sizes: [[300, 400]], text: ['inner words\n100% #1 a+b & c\nran'] });
  await select('chosen');
  const [error, pdf] = await printToPDF(page, { selectionOnly: true });
  assert.equal(error, null);
  assert.deepEqual(describe(pdf).text, ['100% #1 a+b & c']);

  // Without a selection there, the page with its frame.
  await evaluate(page, () => document.querySelector('iframe').contentDocument.getSelection().removeAllRanges());
  const [, main] = await printToPDF(page, {});
  assert.match(describe(main).text[0], /^outer words/);
});

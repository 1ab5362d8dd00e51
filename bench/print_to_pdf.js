// A document of 50 pages to PDF: by printToPDF, against WebKitGTK's own print to a file.
'use strict';

const path = require('node:path');
const { pathToFileURL } = require('node:url');

const { Desktop } = require('../tests/support/desktop');
const { BUILD, EXECUTABLE } = require('../tests/support/sandbox');
const { medians, report } = require('./support/measure');
const { figureOf } = require('./support/windows');

function mainScript() {
  const { app } = require('vantorin');
  const { create } = process.binding('ulvo_browser_web_contents');
  app.on('ready', () => {
    const page = create({ nodeIntegration: false });
    page.on('did-finish-load', () => {
      const began = performance.now();
      page.printToPDF({ printBackground: true }, (error, pdf) => {
        process.log(`title ${error ? 'failed' : performance.now() - began}\n`);
      });
    });
    page.loadURL(process.argv.at(-1));
  });
}

const paragraph = 'Each page holds a heading and some lines of text, which stays text in the document. '.repeat(12);
const DOCUMENT = `<!doctype html><style>section{break-after:page} h1{background:#ddf}</style>${
  Array.from({ length: 50 }, (_, i) => `<section><h1>Page ${i + 1}</h1><p>${paragraph}<p>${paragraph}</section>`).join('')}`;

(async () => {
  const desktop = await Desktop.open();
  try {
    desktop.write({ 'app/package.json': { name: 'bench' }, 'app/index.js': mainScript, 'document.html': DOCUMENT });
    const url = pathToFileURL(desktop.path('document.html')).href;
    const { bare, vantorin } = await medians({
      bare: () => figureOf(desktop.start(path.join(BUILD, 'bench/bare_print'), [url, desktop.path('bare.pdf')])),
      vantorin: () => figureOf(desktop.start(EXECUTABLE, [desktop.path('app'), url])),
    }, 5);
    report('WebKitGTK print to file', bare, { unit: 'ms' });
    report('printToPDF', vantorin, { unit: 'ms' });
    report('printToPDF / WebKitGTK', vantorin / bare, { atMost: 2 });
  } finally {
    desktop.close();
  }
})();

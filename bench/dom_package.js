// Loading jQuery and working the DOM with it: by `require`, against a script tag.
'use strict';

const fs = require('node:fs');
const path = require('node:path');

const { medians, report } = require('./support/measure');
const { figureOf, withWindows } = require('./support/windows');

function work($) {
  for (let round = 0; round < 10; round++) {
    const table = $('<table>').appendTo('body');
    for (let i = 0; i < 1000; i++) $('<tr>').append($('<td>').text(i)).on('click', () => {}).appendTo(table);
    table.find('tr:odd').addClass('odd').css('color', 'red').trigger('click');
    table.remove();
  }
  document.title = performance.now() - began;
}

// Both pages have started Node.js before the clock runs; bench/startup.js measures that.
const page = (load) => `<body><script>process; var began = performance.now()</script>${load}<script>(${work})($)</script>`;
const FILES = {
  'jquery.js': fs.readFileSync(path.join(__dirname, '../tests/node_modules/jquery/dist/jquery.js')),
  'tag.html': page('<script>delete window.module</script><script src="jquery.js"></script>'),
  'require.html': page('<script>$ = require("./jquery")</script>'),
};

withWindows(FILES, async ({ vantorin }) => {
  const { tag, required } = await medians({
    tag: () => figureOf(vantorin('tag.html')),
    required: () => figureOf(vantorin('require.html')),
  }, 7);
  report('by a script tag', tag, { unit: 'ms' });
  report('by require', required, { unit: 'ms' });
  report('require / script tag', required / tag, { atMost: 1.1 });
});

// Makes and examines image files with ImageMagick.
'use strict';

const { execFileSync } = require('node:child_process');

// Its threads spin while they wait for each other, which takes ages on a busy machine.
const convert = (args, input) =>
  execFileSync('convert', ['-limit', 'thread', '1', ...args], { input, maxBuffer: Infinity });

// The bytes of a file with one plain picture for each 'WIDTHxHEIGHT colour' of `pictures`.
function draw(format, ...pictures) {
  const args = pictures.map((each) => each.split(' ')).flatMap(([size, color]) => ['-size', size, `xc:${color}`]);
  return convert([...args, `${format}:-`]);
}

// Such as 'PNG 20x10 FF0000FF', with the colour of the first pixel.
function describe(bytes) {
  return convert(['-', '-alpha', 'on', '-depth', '8', '-format', '%m %wx%h %[hex:p{0,0}]', 'info:'], bytes).toString();
}

module.exports = { convert, describe, draw };

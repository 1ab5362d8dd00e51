// A writer of zarn archives that shares nothing with the product's, and that will write damaged ones too.
'use strict';

const { toFileContents } = require('./sandbox');

class Entry {
  constructor(node, contents) {
    Object.assign(this, { node, contents });
  }
}

const executable = (contents) => new Entry({ executable: true }, contents);
const unpacked = (contents) => new Entry({ unpacked: true }, contents);
// Goes into the table of contents as it is.
const rawNode = (node) => new Entry(node);
const link = (target) => rawNode({ link: target });

// The start of an archive, for any text in place of the table of contents.
function frame(text) {
  const length = Buffer.byteLength(text);
  const bytes = Buffer.alloc(16 + Math.ceil(length / 4) * 4);
  [4, bytes.length - 8, bytes.length - 12, length].forEach((word, i) => bytes.writeUInt32LE(word, 4 * i));
  bytes.write(text, 16);
  return bytes;
}

// Answers the files, for `Sandbox.write`, of the archive `name` that holds `{'inner/path': contents}`.
function archive(name, members) {
  const root = { files: {} };
  const files = {};
  let data = Buffer.alloc(0);
  for (const [path, value] of Object.entries(members)) {
    const { node, contents } = value instanceof Entry ? value : new Entry({}, value);
    const names = path.split('/');
    const parent = names.slice(0, -1).reduce((folder, next) => (folder.files[next] ??= { files: {} }), root);
    const entry = (parent.files[names.at(-1)] = { ...node });
    if (contents === undefined) continue;

    const bytes = Buffer.from(toFileContents(contents));
    entry.size = bytes.length;
    if (entry.unpacked) {
      files[`${name}.unpacked/${path}`] = bytes;
    } else {
      entry.offset = `${data.length}`;
      data = Buffer.concat([data, bytes]);
    }
  }
  return { ...files, [name]: Buffer.concat([frame(JSON.stringify(root)), data]) };
}

module.exports = { archive, executable, frame, link, rawNode, unpacked };

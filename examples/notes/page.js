'use strict';

// The page reads and writes its files with Node.js, straight from the page.
const fs = require('fs');
const path = require('path');
const { ipc } = require('vantorin');

const folder = ipc.sendSync('notes-folder');
const $ = (id) => document.getElementById(id);
let current = null;

const fileOf = (title) => path.join(folder, `${title.replace(/[\\/:*?"<>|]/g, '-').trim() || 'Untitled'}.txt`);

function notes() {
  return fs
    .readdirSync(folder)
    .filter((name) => name.endsWith('.txt'))
    .map((name) => ({ name, file: path.join(folder, name), changed: fs.statSync(path.join(folder, name)).mtimeMs }))
    .sort((a, b) => b.changed - a.changed);
}

function showList() {
  $('list').replaceChildren(
    ...notes().map(({ name, file }) => {
      const item = document.createElement('li');
      item.textContent = path.basename(name, '.txt');
      item.classList.toggle('current', file === current);
      item.onclick = () => open(file);
      return item;
    }),
  );
}

function open(file) {
  current = file;
  $('title').value = file ? path.basename(file, '.txt') : '';
  $('text').value = file ? fs.readFileSync(file, 'utf8') : '';
  $('status').textContent = file ? `${fs.statSync(file).size} bytes` : '';
  showList();
}

// Saves as the user types; a new title renames the file.
let pending;
function save() {
  clearTimeout(pending);
  pending = setTimeout(() => {
    const file = fileOf($('title').value);
    if (current && current !== file) fs.renameSync(current, file);
    fs.writeFileSync(file, $('text').value);
    current = file;
    $('status').textContent = `Saved ${new Date().toLocaleTimeString()}`;
    showList();
  }, 300);
}

$('title').oninput = save;
$('text').oninput = save;
$('new').onclick = () => {
  open(null);
  $('title').focus();
};
$('delete').onclick = () => {
  if (!current || !ipc.sendSync('confirm-delete', path.basename(current, '.txt'))) return;
  fs.rmSync(current);
  open(notes()[0]?.file ?? null);
};
$('folder').textContent = folder;

// The menu's Open… copies a text file among the notes, under a name of its own, and opens that.
ipc.on('open-note', (event, file) => {
  if (path.dirname(file) === folder) return open(file);
  const name = path.basename(file, path.extname(file));
  let copy = fileOf(name);
  for (let number = 2; fs.existsSync(copy); ++number) copy = fileOf(`${name} ${number}`);
  fs.copyFileSync(file, copy);
  open(copy);
});

// Its Save… writes the note as it is to a file that the user chooses.
ipc.on('save-note', () => ipc.send('save-note', $('title').value.trim() || 'Untitled', $('text').value));

open(notes()[0]?.file ?? null);

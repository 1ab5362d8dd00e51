'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { app, BrowserWindow, dialog, ipc } = require('vantorin');

// The page keeps its notes as files here, and reads and writes them itself.
const folder = () => path.join(app.getPath('documents'), 'Notes');

ipc.on('notes-folder', (event) => {
  fs.mkdirSync(folder(), { recursive: true });
  event.reply(folder());
});

// Only the main script may open a dialog, so the page asks for this one, and
// waits for its answer.
ipc.on('confirm-delete', (event, name) => {
  const options = {
    window: event.sender.getOwnerBrowserWindow(),
    type: 'question',
    buttons: ['Delete', 'Keep'],
    cancelId: 1,
    noLink: true,
    message: `Delete “${name}”?`,
    detail: 'The file is removed from the notes folder.',
  };
  dialog.showMessageBox(options, (answer) => event.reply(answer === 0));
});

app.on('ready', () => {
  const window = new BrowserWindow({ width: 760, height: 480, minWidth: 520, minHeight: 320, backgroundColor: '#fbfaf7' });
  window.loadURL(pathToFileURL(path.join(__dirname, 'index.html')).href);
});

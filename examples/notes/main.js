'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { app, BrowserWindow, dialog, ipc, Menu } = require('vantorin');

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

const TEXT = [{ name: 'Text', extensions: ['txt'] }];

// The page sends the note that is open, to be saved elsewhere as well.
ipc.on('save-note', (event, title, text) => {
  const options = {
    window: event.sender.getOwnerBrowserWindow(),
    title: 'Save a Copy',
    defaultPath: path.join(app.getPath('documents'), `${title}.txt`),
    filters: TEXT,
  };
  dialog.showSaveDialog(options, (file) => file && fs.writeFileSync(file, text));
});

function fileMenu(window) {
  const open = () => {
    const options = { window, title: 'Open a Note', defaultPath: app.getPath('documents'), filters: TEXT };
    dialog.showOpenDialog(options, (files) => files && window.webContents.send('open-note', files[0]));
  };
  return Menu.from([
    {
      label: '&File',
      submenu: [
        { label: '&Open…', accelerator: 'CmdOrCtrl+O', click: open },
        { label: '&Save…', accelerator: 'CmdOrCtrl+S', click: () => window.webContents.send('save-note') },
        { type: 'separator' },
        { label: '&Quit', accelerator: 'CmdOrCtrl+Q', click: () => app.quit() },
      ],
    },
  ]);
}

app.on('ready', () => {
  const window = new BrowserWindow({ width: 760, height: 480, minWidth: 520, minHeight: 320, backgroundColor: '#fbfaf7' });
  window.setMenu(fileMenu(window));
  window.loadURL(pathToFileURL(path.join(__dirname, 'index.html')).href);
});

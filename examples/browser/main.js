'use strict';

const path = require('path');
const { pathToFileURL } = require('url');
const { app, BrowserWindow, Menu, ipc } = require('vantorin');

app.on('ready', () => {
  const window = new BrowserWindow({
    width: 1024,
    height: 720,
    minWidth: 480,
    minHeight: 320,
    title: 'Browser',
    webPreferences: { nodeIntegration: true },
  });
  // The page names the window after its tab.
  window.on('page-title-updated', (event) => event.preventDefault());
  // The guests pass the keys that they have no use for to this menu.
  const command = (name) => () => window.webContents.send('command', name);
  // These type into the page's own address bar, which needs the keyboard back from a guest.
  const typing = (name) => () => {
    window.webContents.focus();
    command(name)();
  };
  window.setMenu(Menu.from([
    {
      label: '&File',
      submenu: [
        { label: 'New Tab', accelerator: 'Ctrl+T', click: typing('new-tab') },
        { label: 'Close Tab', accelerator: 'Ctrl+W', click: command('close-tab') },
        { type: 'separator' },
        { label: 'Quit', accelerator: 'Ctrl+Q', click: () => app.quit() },
      ],
    },
    {
      label: '&Go',
      submenu: [
        { label: 'Address', accelerator: 'Ctrl+L', click: typing('address') },
        { label: 'Reload', accelerator: 'F5', click: command('reload') },
        { label: 'Back', accelerator: 'Alt+Left', click: command('back') },
        { label: 'Forward', accelerator: 'Alt+Right', click: command('forward') },
        { label: 'Next Tab', accelerator: 'Ctrl+Tab', click: command('next-tab') },
      ],
    },
  ]));
  ipc.on('title', (event, title) => window.setTitle(title ? `${title} - Browser` : 'Browser'));
  window.loadURL(pathToFileURL(path.join(__dirname, 'index.html')).href);
});

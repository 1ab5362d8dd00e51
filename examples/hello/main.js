'use strict';

const path = require('path');
const { pathToFileURL } = require('url');
const { app, BrowserWindow } = require('vantorin');

app.on('ready', () => {
  const window = new BrowserWindow({
    width: 720,
    height: 480,
    minWidth: 480,
    minHeight: 400,
    backgroundColor: '#14182b',
  });
  window.loadURL(pathToFileURL(path.join(__dirname, 'index.html')).href);
});

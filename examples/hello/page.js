'use strict';

const os = require('os');

const facts = {
  user: os.userInfo().username,
  vantorin: process.versions.vantorin,
  node: process.versions.node,
  processors: os.cpus().length,
};
for (const [id, text] of Object.entries(facts)) document.getElementById(id).textContent = text;

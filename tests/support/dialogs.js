// Plays the user of a dialog, for cases that run inside the executable. Dialogs are found by their titles.
'use strict';

const { clipboard } = require('vantorin');

const { until } = require('./sandbox');
const { run, xdotool } = require('./windows');

// A search also fails, with a message, when some other window vanishes under it.
const FOCUS = 'until xdotool search --onlyvisible --name "^$0\\$" windowactivate --sync; do sleep 0.02; done';

// Waits for the dialog, and presses the keys in it. It is under way on return, so a blocking dialog may follow.
const press = (title, ...keys) => run('timeout', 30, 'sh', '-c', `${FOCUS} && xdotool key "$@"`, title, ...keys);

function isShown(title) {
  const search = xdotool('search', '--onlyvisible', '--name', `^${title}$`);
  return search.then(() => true, (error) => error.stderr !== '' && isShown(title));
}

// Enters a name or a path in a file dialog. It is pasted, since typing would race with the completion of names.
function enterName(title, name) {
  clipboard.writeText(name);
  return press(title, ...(name.startsWith('/') ? ['ctrl+l'] : []), 'ctrl+a', 'ctrl+v');
}

// Presses the keys until the dialog closes. A file dialog gives no sign of when it has listed its folder.
async function pressUntilClosed(title, ...keys) {
  await press(title, ...keys);
  await until(async () => !(await isShown(title)) || void (await xdotool('key', ...keys)));
}

// The same from a process of its own, so that it goes on while a blocking dialog holds the event loop.
const SHOWN = '[ -n "$(xdotool search --onlyvisible --name "^$0\\$" 2>&1)" ]';
const pressUntilGone = (title, ...keys) =>
  run('timeout', 30, 'sh', '-c', `${FOCUS} && while ${SHOWN}; do xdotool key "$@"; sleep 0.1; done`, title, ...keys);

module.exports = { enterName, isShown, press, pressUntilClosed, pressUntilGone };

// Plays the user of a dialog, for cases that run inside the executable. Dialogs are found by their titles.
'use strict';

const { clipboard } = require('vantorin');

const { until } = require('./sandbox');
const { run, xdotool } = require('./windows');

const FOCUS = 'xdotool search --sync --onlyvisible --name "^$0\\$" windowactivate --sync';

// Waits for the dialog, and presses the keys in it. It is under way on return, so a blocking dialog may follow.
const press = (title, ...keys) => run('timeout', 30, 'sh', '-c', `${FOCUS} && xdotool key "$@"`, title, ...keys);

const isShown = (title) => xdotool('search', '--onlyvisible', '--name', `^${title}$`).then(() => true, () => false);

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

module.exports = { enterName, isShown, press, pressUntilClosed };

// The page at the remote-debugging server's root: the targets that /json lists, each with the address that a client
// connects to.
'use strict';

(async () => {
  const list = document.getElementById('targets');
  let targets;
  try {
    targets = await (await fetch('/json')).json();
  } catch (error) {
    list.textContent = `The targets could not be listed: ${error}`;
    return;
  }
  for (const { type, url, webSocketDebuggerUrl } of targets) {
    const item = document.createElement('li');
    const address = document.createElement('code');
    address.textContent = webSocketDebuggerUrl;
    item.append(`${type}: ${url} `, address);
    list.append(item);
  }
})();

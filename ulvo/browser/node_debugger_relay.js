// The debugger's session with the main script, on a worker thread of its own, so that it goes on while the script is
// paused. Commands come from the client as the inspector protocol has them, and go back with the client's ids; the
// request to disconnect ends the session, and with it any pause.
'use strict';

const { Session } = require('inspector');

const relay = process.binding('ulvo_browser_node_debugger');
const DISCONNECT = '"type":"request","command":"disconnect"}';

let session = null;

const send = (message) => relay.send(JSON.stringify(message));

// Node.js puts the protocol's code and text together in a message of its own.
function protocolError(error) {
  const [, code, message] = /^Inspector error (-?\d+): (.*)$/s.exec(error.message) ?? [];
  return code === undefined ? { code: -32603, message: error.message } : { code: Number(code), message };
}

function open() {
  session = new Session();
  session.connectToMainThread();
  session.on('inspectorNotification', send);
}

relay.attach((command) => {
  if (command.includes(DISCONNECT)) {
    session?.disconnect();
    session = null;
    return;
  }
  let message;
  try {
    message = JSON.parse(command);
  } catch {
    return send({ id: null, error: { code: -32700, message: 'Parse error' } });
  }
  const id = message?.id ?? null;
  if (typeof message?.method !== 'string' || !Number.isSafeInteger(id)) {
    return send({ id, error: { code: -32600, message: 'Invalid request' } });
  }
  if (!session) open();
  try {
    session.post(message.method, message.params ?? {}, (error, result) =>
      send(error ? { id, error: protocolError(error) } : { id, result }));
  } catch (error) {
    send({ id, error: { code: -32602, message: error.message } });
  }
});

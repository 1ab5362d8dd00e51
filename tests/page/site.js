// What the tests of the page object share: a web server, and a record of events.
'use strict';

const { once } = require('node:events');
const http = require('node:http');

// Each route is the HTML to send, or a request handler. Any other path gets a page whose title is that path.
async function serve(t, routes = {}) {
  const requests = [];
  const server = http.createServer((request, response) => {
    requests.push(request);
    const route = routes[request.url] ?? `<title>${request.url}</title>`;
    response.setHeader('Content-Type', 'text/html; charset=utf-8');
    if (typeof route === 'function') route(request, response);
    else response.end(route);
  });
  await once(server.listen(0, '127.0.0.1'), 'listening');
  const { port } = server.address();
  const close = () => {
    server.close();
    server.closeAllConnections();
  };
  t.after(close);
  return { requests, close, url: (path = '/') => `http://127.0.0.1:${port}${path}` };
}

const redirectTo = (path) => (request, response) => response.writeHead(302, { Location: path }).end();

// A list that grows by `[name, ...arguments]` with each of these events.
function record(emitter, names) {
  const events = [];
  for (const name of names) emitter.on(name, (event, ...args) => events.push([name, ...args]));
  return events;
}

// Does `action`, and answers the arguments of the next event of that name.
async function next(emitter, name, action) {
  const emitted = once(emitter, name);
  await action?.();
  return (await emitted).slice(1);
}

// Unlike `load`, this lets the load come to its very end.
const visit = (page, ...args) => next(page, 'did-stop-loading', () => page.loadURL(...args));

module.exports = { next, record, redirectTo, serve, visit };

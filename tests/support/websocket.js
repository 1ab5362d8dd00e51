// A WebSocket client of text messages, enough to speak a protocol of JSON to a server on loopback.
'use strict';

const crypto = require('node:crypto');
const { once } = require('node:events');
const http = require('node:http');

// Answers the socket once the server has accepted it, or throws with the status that refused it.
async function connectWebSocket(url, headers = {}) {
  const request = http.get(url.replace(/^ws/, 'http'), {
    headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13', 'Sec-WebSocket-Key': crypto.randomBytes(16).toString('base64'), ...headers },
  });
  const outcome = await Promise.race([once(request, 'upgrade'), once(request, 'response')]);
  if (!outcome[1]) throw Object.assign(new Error(`refused with ${outcome[0].statusCode}`), { status: outcome[0].statusCode });
  return new Client(outcome[1], outcome[2]);
}

class Client {
  constructor(socket, head) {
    this.socket = socket;
    this.buffer = head;
    this.messages = [];
    this.waiting = [];
    this.closed = new Promise((resolve) => socket.on('close', resolve));
    socket.on('data', (data) => this.#receive(data));
    socket.on('error', () => {});
  }

  send(text) {
    const payload = Buffer.from(text);
    const mask = crypto.randomBytes(4);
    const length = payload.length;
    const header = length < 126 ? Buffer.from([0x81, 0x80 | length])
      : length < 65536 ? Buffer.from([0x81, 0xfe, length >> 8, length & 255])
      : Buffer.concat([Buffer.from([0x81, 0xff]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(length)); return b; })()]);
    const masked = payload.map((byte, index) => byte ^ mask[index % 4]);
    this.socket.write(Buffer.concat([header, mask, masked]));
  }

  // The next message that `matches`, among those that came and those to come.
  next(matches = () => true) {
    const index = this.messages.findIndex(matches);
    if (index >= 0) return Promise.resolve(this.messages.splice(index, 1)[0]);
    return new Promise((resolve) => this.waiting.push({ matches, resolve }));
  }

  close() {
    this.socket.destroy();
  }

  #receive(data) {
    this.buffer = Buffer.concat([this.buffer, data]);
    for (;;) {
      if (this.buffer.length < 2) return;
      let length = this.buffer[1] & 127;
      let offset = 2;
      if (length === 126) [length, offset] = [this.buffer.length >= 4 ? this.buffer.readUInt16BE(2) : Infinity, 4];
      else if (length === 127) [length, offset] = [this.buffer.length >= 10 ? Number(this.buffer.readBigUInt64BE(2)) : Infinity, 10];
      if (this.buffer.length < offset + length) return;
      const opcode = this.buffer[0] & 15;
      const payload = this.buffer.subarray(offset, offset + length).toString();
      this.buffer = this.buffer.subarray(offset + length);
      if (opcode === 1) this.#deliver(payload);
    }
  }

  #deliver(text) {
    const index = this.waiting.findIndex(({ matches }) => matches(text));
    if (index < 0) return this.messages.push(text);
    this.waiting.splice(index, 1)[0].resolve(text);
  }
}

module.exports = { connectWebSocket };

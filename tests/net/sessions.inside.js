'use strict';

const assert = require('node:assert/strict');
const { test } = require('node:test');
const { session } = require('vantorin');

const { openPage } = require('./pages');

const binding = process.binding('ulvo_browser_session');

test('a partition has one session object while it lives', (t) => {
  assert.equal(session.fromPartition('persist:one'), session.fromPartition('persist:one'));
  assert.equal(session.fromPartition(''), session.defaultSession);
  assert.equal(binding.fromPartition('', false), session.defaultSession);
  assert.notEqual(session.fromPartition('one'), session.fromPartition('persist:one'));
  const page = openPage(t, { partition: 'shared' });
  assert.equal(page.session, session.fromPartition('shared'));
  assert.equal(page.session.cookies, session.fromPartition('shared').cookies);
  // A session object wins over a partition, and only a string that is not empty names one.
  for (const [options, expected] of [
    [{ session: session.fromPartition('chosen'), partition: 'ignored' }, session.fromPartition('chosen')],
    [{ session: 5, partition: 'shared' }, session.fromPartition('shared')],
    [{ partition: 'persist:' }, session.defaultSession],
    [{ partition: 'Persist:one' }, session.fromPartition('Persist:one')],
    [{ partition: 7 }, session.defaultSession],
  ]) {
    assert.equal(openPage(t, options).session, expected, JSON.stringify(options));
  }
  assert.notEqual(session.fromPartition('Persist:one'), session.fromPartition('persist:one'));

  assert.throws(() => binding.fromPartition('one'), /^TypeError: Insufficient number of arguments\.$/);
  assert.throws(() => binding.fromPartition('one', 'true'), /^TypeError: Error processing argument 1\.$/);
  assert.throws(() => binding.fromPartition(1, true), /^TypeError: Error processing argument 0\.$/);
  // The script library hands a name that is not a string to the binding, which names the argument.
  for (const name of [5, null, {}]) {
    assert.throws(() => session.fromPartition(name), /^TypeError: Error processing argument 0\.$/, String(name));
  }
});

test('a destroyed session gives way to a new one, and its pending calls still answer', async () => {
  const old = session.fromPartition('doomed');
  const { cookies } = old;
  const answer = new Promise((resolve) => cookies.get({}, (...args) => resolve(args)));
  old.destroy();
  assert.deepEqual(await answer, [null, []]);
  assert.ok(old.isDestroyed());
  assert.throws(() => old.clearCache(() => {}), /^Error: Object has been destroyed$/);
  const renewed = session.fromPartition('doomed');
  assert.notEqual(renewed, old);
  assert.equal(renewed.isDestroyed(), false);
});

test('setCertificateVerifyProc takes a function or null', () => {
  const { defaultSession } = session;
  assert.throws(() => defaultSession.setCertificateVerifyProc(undefined), /^Error: Must pass null or function$/);
  assert.throws(() => defaultSession.setCertificateVerifyProc(), /^TypeError: Insufficient number of arguments\.$/);
  defaultSession.setCertificateVerifyProc(null);
});

test('the network methods check their arguments', () => {
  const { defaultSession } = session;
  for (const [method, args, message] of [
    ['clearCache', [], /Insufficient number of arguments/],
    ['clearCache', [1], /Error processing argument 0/],
    ['enableNetworkEmulation', [() => {}], /Error processing argument 0/],
    ['enableNetworkEmulation', ['offline'], /Error processing argument 0/],
  ]) {
    assert.throws(() => defaultSession[method](...args), message, method);
  }
});

// What is particular to the page's end: keeping the two engines' queues of microtasks in step.
(function (end) {
  'use strict';

  const { Error, Reflect: { defineProperty } } = end.intrinsics;
  const { Event, EventTarget, dispatchEvent, queueMicrotask } = end.dom;
  const { evaluate, runTicks } = end.natives;
  const { operations } = end;

  // WebKit runs the page's microtasks when a script returns that it has called itself, and knows nothing of a call
  // that comes from Node.js. So the outermost such call is made by an event listener.
  const gate = new EventTarget();
  let entering;
  gate.addEventListener('enter', () => entering?.());

  const applyDirectly = operations.apply;
  operations.apply = function enter(target, receiver, _, args) {
    if (end.depth > 0) return applyDirectly(target, receiver, _, args);
    let reply;
    let failure;
    const call = entering = () => {
      entering = undefined;
      try {
        reply = applyDirectly(target, receiver, _, args);
      } catch (error) {
        failure = { error };
      }
    };
    dispatchEvent(gate, new Event('enter'));
    // A document that is being unloaded delivers no events.
    if (entering === call) call();
    if (failure) throw failure.error;
    return reply;
  };

  // The other way round, what the page's calls leave in Node.js's queues runs when the page's script has ended.
  let areTicksQueued = false;
  end.didRequest = () => {
    if (areTicksQueued) return;
    queueMicrotask(() => {
      runTicks();
      areTicksQueued = false;
    });
    areTicksQueued = true;
  };

  // The stack of an error from Node.js ends at the bridge, short of the line that its reader is looking for.
  let continueStack;
  let isContinuingStack = false;
  end.didCatch = (error) => {
    if (isContinuingStack || !end.isProxy(error)) return;
    isContinuingStack = true;
    try {
      (continueStack ??= end.getRemoteRoot().continueStack)(error, new Error().stack);
    } catch {
      // The error itself matters more.
    } finally {
      isContinuingStack = false;
    }
  };

  end.root = {
    __proto__: null,
    evaluate,
    host: end.host,
    intrinsics: end.intrinsics,
    isGuarded: end.isGuarded,
    isProxy: end.isProxy,
    isRemote: end.isRemote,
    window: end.intrinsics.globalThis,
    // Each member as its key, its value and its getter.
    addToBuffers(...members) {
      for (let i = 0; i < members.length; i += 3) {
        const key = members[i];
        const get = members[i + 2];
        const descriptor = get ? { get } : { value: members[i + 1], writable: true };
        defineProperty(end.bufferPrototype, key, { __proto__: null, ...descriptor, enumerable: true, configurable: true });
      }
    },
  };
});

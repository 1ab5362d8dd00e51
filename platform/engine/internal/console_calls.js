// Runs among the page's own scripts in a session that lives in memory, where WebKit keeps the console to itself, and
// tells frame_reports.js what is written to it.
(() => {
  'use strict';

  const LEVELS = { debug: -1, log: 0, info: 0, warn: 1, error: 2 };
  // The first line of a stack with a place in it, after the topmost.
  const CALLER = /\n.*?@(.*):(\d+):\d+$/m;

  const { CustomEvent, Error, String } = window;
  const { apply } = Reflect;
  const { stringify } = JSON;
  const dispatch = dispatchEvent.bind(window);

  function announce(level, text, line, source) {
    dispatch(new CustomEvent('vantorin-console', { detail: stringify({ level, text, line, source }) }));
  }

  for (const [method, level] of Object.entries(LEVELS)) {
    console[method] = new Proxy(console[method], {
      apply(target, receiver, args) {
        try {
          const [, source = '', line] = CALLER.exec(new Error().stack) ?? [];
          if (args.length > 0) announce(level, String(args[0]), Number(line), source);
        } catch {
          // A value that has no text must not make the call fail.
        }
        return apply(target, receiver, args);
      },
    });
  }

  addEventListener('error', (event) => announce(LEVELS.error, event.message, event.lineno, event.filename));
})();

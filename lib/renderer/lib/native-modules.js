// Completes the native modules that cannot deal with the page's objects by themselves, as each is first asked for.
'use strict';

const { isRemote, lazilyInPage, page: { window } } = require('./bridge');

const inPage = lazilyInPage(require('../page/weak-references'));
const isPageObject = (value) => typeof value !== 'symbol' && isRemote(value);

function adaptIpc(binding) {
  const { listFromPage } = require('./message-data');
  for (const [name, send] of Object.entries(binding)) {
    binding[name] = (...args) => (Array.isArray(args[1]) ? send(args[0], listFromPage(args[1])) : send(...args));
  }
}

function adaptV8Util(binding) {
  // The types that follow the object. Wrong arguments go to the native function, for its error.
  const PARAMETERS = {
    getHiddenValue: ['string'],
    setHiddenValue: ['string', 'any'],
    deleteHiddenValue: ['string'],
    getObjectHash: [],
    setDestructor: ['function'],
  };
  for (const [name, types] of Object.entries(PARAMETERS)) {
    const native = binding[name];
    binding[name] = (...args) => {
      // Native code looks for the hidden values of "the global object" on V8's.
      if (args[0] === window) args[0] = globalThis;
      const fit = args.length > types.length && types.every((type, i) => type === 'any' || typeof args[i + 1] === type);
      return (fit && isPageObject(args[0]) ? inPage()[name] : native)(...args);
    };
  }
}

// The native map is given a token in place of a page's object, and the token is kept for as long as that lives.
function adaptIdWeakMap({ IDWeakMap: { prototype } }) {
  const { get, set } = prototype;
  const tokens = new Set();

  class Token {
    constructor(object) {
      this.deref = inPage().holdWeakly(object);
      tokens.add(this);
    }
  }
  // Made apart from the object, which it would otherwise keep alive.
  const makeRelease = (token) => () => tokens.delete(token);

  Object.assign(prototype, {
    set(...args) {
      if (isPageObject(args[1])) {
        const token = new Token(args[1]);
        inPage().setDestructor(args[1], makeRelease(token));
        args[1] = token;
      }
      set.apply(this, args);
    },
    get(...args) {
      const stored = get.apply(this, args);
      return stored instanceof Token ? stored.deref() : stored;
    },
    has(...args) {
      return this.get(...args) !== undefined;
    },
  });
}

const ADAPTERS = new Map([
  ['ulvo_common_id_weak_map', adaptIdWeakMap],
  ['ulvo_common_v8_util', adaptV8Util],
  ['ulvo_renderer_ipc', adaptIpc],
]);

const { binding: getBinding } = process;
process.binding = function binding(name) {
  const exports = getBinding(name);
  const adapt = ADAPTERS.get(name);
  if (ADAPTERS.delete(name)) adapt(exports);
  return exports;
};

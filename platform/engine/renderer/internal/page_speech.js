// speechSynthesis, in place of WebKit's, which speaks nothing here. Each utterance goes to the renderer's
// synthesizer: `speak(dispatch, text, lang, voice, volume, rate, pitch)` answers a handle under which
// `dispatch(handle, event, charIndex)` reports on it, and `pause()`, `resume()` and `cancel()` act on every utterance
// of the application. `listen(onVoices)` asks for the voices, which `onVoices(json)` hears now and whenever they change.
(speak, pause, resume, cancel, listen) => {
  'use strict';
  const { defineProperty, freeze } = Object;
  const { apply } = Reflect;
  const NativeEvent = Event;
  const NativeEventTarget = EventTarget;
  const NativeTypeError = TypeError;
  const parse = JSON.parse;
  const now = () => performance.now();
  const dispatchEvent = NativeEventTarget.prototype.dispatchEvent;
  const addEventListener = NativeEventTarget.prototype.addEventListener;
  const START = 0, END = 1, PAUSE = 2, RESUME = 3, WORD = 4, SENTENCE = 5, ERROR = 6;
  const secret = Symbol('internal');

  // An "on" attribute, which listens from the first time that it is set.
  function defineHandlers(prototype, types) {
    const handlers = new WeakMap();
    for (const type of types) {
      defineProperty(prototype, `on${type}`, {
        get() { return handlers.get(this)?.[type] ?? null; },
        set(handler) {
          let own = handlers.get(this);
          if (!own) handlers.set(this, (own = { __proto__: null }));
          if (!(type in own)) {
            apply(addEventListener, this, [type, (event) => {
              const current = own[type];
              if (typeof current === 'function') apply(current, this, [event]);
            }]);
          }
          own[type] = typeof handler === 'function' || typeof handler === 'object' ? handler : null;
          if (type === 'voiceschanged') wantVoices();
        },
        enumerable: true,
        configurable: true,
      });
    }
  }

  class SpeechSynthesisVoice {
    #fields;

    constructor(key, fields) {
      if (key !== secret) throw new NativeTypeError('Illegal constructor');
      this.#fields = fields;
    }

    get voiceURI() { return this.#fields.voiceURI; }
    get name() { return this.#fields.name; }
    get lang() { return this.#fields.lang; }
    get localService() { return this.#fields.localService; }
    get default() { return this.#fields.default; }

    static isVoice(value) {
      return #fields in Object(value);
    }
  }
  const { isVoice } = SpeechSynthesisVoice;
  delete SpeechSynthesisVoice.isVoice;

  class SpeechSynthesisUtterance extends NativeEventTarget {
    #text;
    #lang = '';
    #voice = null;
    #volume = 1;
    #rate = 1;
    #pitch = 1;

    constructor(text = '') {
      super();
      this.#text = `${text}`;
    }

    get text() { return this.#text; }
    set text(value) { this.#text = `${value}`; }
    get lang() { return this.#lang; }
    set lang(value) { this.#lang = `${value}`; }
    get voice() { return this.#voice; }
    set voice(value) {
      if (value !== null && !isVoice(value)) {
        throw new NativeTypeError("Failed to set the 'voice' property: the value is not a SpeechSynthesisVoice");
      }
      this.#voice = value;
    }
    get volume() { return this.#volume; }
    set volume(value) { this.#volume = number(value); }
    get rate() { return this.#rate; }
    set rate(value) { this.#rate = number(value); }
    get pitch() { return this.#pitch; }
    set pitch(value) { this.#pitch = number(value); }
  }
  defineHandlers(SpeechSynthesisUtterance.prototype, ['start', 'end', 'error', 'pause', 'resume', 'mark', 'boundary']);

  function number(value) {
    const result = +value;
    if (!Number.isFinite(result)) throw new NativeTypeError('The value is not a finite number');
    return result;
  }

  class SpeechSynthesisEvent extends NativeEvent {
    #fields;

    constructor(type, init) {
      if (arguments.length < 2) throw new NativeTypeError('Not enough arguments');
      super(type, init);
      if (!(init?.utterance instanceof SpeechSynthesisUtterance)) {
        throw new NativeTypeError("Failed to construct 'SpeechSynthesisEvent': member utterance is required");
      }
      this.#fields = {
        utterance: init.utterance,
        charIndex: init.charIndex >>> 0,
        charLength: init.charLength >>> 0,
        elapsedTime: +(init.elapsedTime ?? 0),
        name: `${init.name ?? ''}`,
      };
    }

    get utterance() { return this.#fields.utterance; }
    get charIndex() { return this.#fields.charIndex; }
    get charLength() { return this.#fields.charLength; }
    get elapsedTime() { return this.#fields.elapsedTime; }
    get name() { return this.#fields.name; }
  }

  class SpeechSynthesisErrorEvent extends SpeechSynthesisEvent {
    #error;

    constructor(type, init) {
      super(type, init);
      this.#error = `${init.error}`;
    }

    get error() { return this.#error; }
  }

  // This document's utterances that have not ended, in the order in which they were spoken.
  const utterances = [];
  let voices = [];
  let askedForVoices = false;
  let paused = false;

  function wantVoices() {
    if (askedForVoices) return;
    askedForVoices = true;
    listen((json) => {
      voices = freeze(parse(json).map((fields) => new SpeechSynthesisVoice(secret, freeze(fields))));
      apply(dispatchEvent, theSynthesis, [new NativeEvent('voiceschanged')]);
    });
  }

  function report(handle, event, charIndex) {
    const entry = utterances.find((each) => each.handle === handle);
    if (!entry) return;
    const { utterance } = entry;
    const fire = (type, init = {}, Type = SpeechSynthesisEvent) => apply(dispatchEvent, utterance, [new Type(type, {
      utterance, charIndex: Math.max(0, charIndex), elapsedTime: entry.started ? (now() - entry.started) / 1000 : 0,
      ...init,
    })]);
    if (event === START) entry.started = now();
    if (event === END || event === ERROR) utterances.splice(utterances.indexOf(entry), 1);
    switch (event) {
      case START: return fire('start');
      case END: return fire('end');
      case PAUSE: return fire('pause');
      case RESUME: return fire('resume');
      case WORD: return fire('boundary', { name: 'word' });
      case SENTENCE: return fire('boundary', { name: 'sentence' });
      case ERROR: return fire('error', { error: 'synthesis-failed' }, SpeechSynthesisErrorEvent);
    }
  }

  class SpeechSynthesis extends NativeEventTarget {
    constructor(key) {
      if (key !== secret) throw new NativeTypeError('Illegal constructor');
      super();
    }

    get pending() { return utterances.some((entry) => !entry.started); }
    get speaking() { return utterances.some((entry) => entry.started); }
    get paused() { return paused; }

    speak(utterance) {
      if (!(utterance instanceof SpeechSynthesisUtterance)) {
        throw new NativeTypeError("Failed to execute 'speak': the argument is not a SpeechSynthesisUtterance");
      }
      wantVoices();
      const handle = speak(report, utterance.text, utterance.lang, utterance.voice?.name ?? '', utterance.volume,
        utterance.rate, utterance.pitch);
      utterances.push({ handle, utterance, started: 0 });
    }

    cancel() {
      paused = false;
      cancel();
    }

    pause() {
      paused = true;
      pause();
    }

    resume() {
      paused = false;
      resume();
    }

    getVoices() {
      wantVoices();
      return [...voices];
    }

    addEventListener(type, ...rest) {
      if (`${type}` === 'voiceschanged') wantVoices();
      return apply(addEventListener, this, [type, ...rest]);
    }
  }
  defineHandlers(SpeechSynthesis.prototype, ['voiceschanged']);
  const theSynthesis = new SpeechSynthesis(secret);

  for (const [name, value] of Object.entries({
    SpeechSynthesis, SpeechSynthesisUtterance, SpeechSynthesisVoice, SpeechSynthesisEvent, SpeechSynthesisErrorEvent,
  })) {
    defineProperty(value.prototype, Symbol.toStringTag, { value: name, configurable: true });
    defineProperty(window, name, { value, writable: true, configurable: true });
  }
  defineProperty(window, 'speechSynthesis', { get: () => theSynthesis, enumerable: true, configurable: true });
};

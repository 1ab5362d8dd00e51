// Spell checking by the page's own checker. WebKit checks each edit as it is made and cannot wait for the page, so
// before each edit `check(text)` has the checker look at the text that the edit leaves around the caret, typed or
// pasted, and at an editable's text as it gets focus. When the user ends a word that the checker finds misspelled,
// `correct(word)` answers what it would make of it, or an empty string, and the word is replaced as if the user had
// typed that. `active()` tells whether the page has a checker at all.
(active, check, correct) => {
  'use strict';
  const { apply } = Reflect;
  const addEventListener = EventTarget.prototype.addEventListener;

  // What the listeners use of the page's interfaces, taken once the page first has a checker: most pages never have
  // one, and taking them has the engine make the prototypes of every interface that they come from.
  let edits;
  const interfaces = () => (edits ??= takeInterfaces());

  function takeInterfaces() {
    const { getOwnPropertyDescriptor } = Object;
    const { max } = Math;
    const getter = (prototype, name) => getOwnPropertyDescriptor(prototype, name).get;
    const composedPath = Event.prototype.composedPath;
    const getEditType = getter(InputEvent.prototype, 'inputType');
    const getData = getter(InputEvent.prototype, 'data');
    const getDataTransfer = getter(InputEvent.prototype, 'dataTransfer');
    const getTransferData = DataTransfer.prototype.getData;
    const isContentEditable = getter(HTMLElement.prototype, 'isContentEditable');
    const getInnerText = getter(HTMLElement.prototype, 'innerText');
    const getSpellcheck = getter(HTMLElement.prototype, 'spellcheck');
    const getInputType = getter(HTMLInputElement.prototype, 'type');
    const getNodeType = getter(Node.prototype, 'nodeType');
    const getTextData = getter(CharacterData.prototype, 'data');
    const getSelection = Document.prototype.getSelection;
    const getRangeAt = Selection.prototype.getRangeAt;
    const getRangeCount = getter(Selection.prototype, 'rangeCount');
    const setBaseAndExtent = Selection.prototype.setBaseAndExtent;
    const execCommand = Document.prototype.execCommand;
    const getOwnerDocument = getter(Node.prototype, 'ownerDocument');
    const range = {
      startContainer: getter(AbstractRange.prototype, 'startContainer'),
      startOffset: getter(AbstractRange.prototype, 'startOffset'),
      endContainer: getter(AbstractRange.prototype, 'endContainer'),
      endOffset: getter(AbstractRange.prototype, 'endOffset'),
    };
    // Text fields, with what they say about their text and selection.
    const fields = [HTMLInputElement.prototype, HTMLTextAreaElement.prototype].map((prototype) => ({
      prototype,
      value: getter(prototype, 'value'),
      selectionStart: getter(prototype, 'selectionStart'),
      selectionEnd: getter(prototype, 'selectionEnd'),
      setSelectionRange: prototype.setSelectionRange,
    }));
    const isPrototypeOf = Object.prototype.isPrototypeOf;
    const { slice } = String.prototype;
    const test = RegExp.prototype.test;
    const exec = RegExp.prototype.exec;

    // How far from the caret WebKit looks for the words that an edit touches, how much of a paste is checked, and how
    // much of an editable as it gets focus, for the words that WebKit checks as the caret leaves them.
    const kReach = 256;
    const kMaxInserted = 100000;
    const kMaxFocused = 4000;
    // What ends a word as it is typed, and the word before the caret then.
    const wordEnd = /^[^\p{L}\p{M}\p{N}'\u2019]$/u;
    const lastWord = /[\p{L}\p{M}\p{N}]+(?:['\u2019][\p{L}\p{M}\p{N}]+)?$/u;

    const fieldOf = (element) => fields.find((field) => apply(isPrototypeOf, field.prototype, [element]));
    const cut = (text, start, end) => apply(slice, text, [start, end]);
    const TEXT_NODE = 3;

    // The text of a field or an editable before and after what the edit replaces, as [before, after].
    const surroundings = (target, type) => {
      const field = fieldOf(target);
      if (field) {
        const value = apply(field.value, target, []);
        let start, end;
        try {
          start = apply(field.selectionStart, target, []) ?? value.length;
          end = apply(field.selectionEnd, target, []) ?? start;
        } catch {
          start = end = value.length;
        }
        if (start === end && type === 'deleteContentBackward') start = max(0, start - 1);
        if (start === end && type === 'deleteContentForward') end += 1;
        return [cut(value, max(0, start - kReach), start), cut(value, end, end + kReach)];
      }
      const selection = apply(getSelection, apply(getOwnerDocument, target, []) ?? document, []);
      if (!selection || apply(getRangeCount, selection, []) === 0) return ['', ''];
      const selected = apply(getRangeAt, selection, [0]);
      const textOf = (node) => (apply(getNodeType, node, []) === TEXT_NODE ? apply(getTextData, node, []) : '');
      const start = apply(range.startOffset, selected, []);
      const end = apply(range.endOffset, selected, []);
      return [
        cut(textOf(apply(range.startContainer, selected, [])), max(0, start - kReach), start),
        cut(textOf(apply(range.endContainer, selected, [])), end, end + kReach),
      ];
    };

    const insertedText = (event) => {
      const data = apply(getData, event, []);
      if (data !== null) return data;
      const transfer = apply(getDataTransfer, event, []);
      return transfer ? apply(getTransferData, transfer, ['text/plain']) : '';
    };

    // WebKit checks text fields, text areas and editables, unless they say spellcheck="false". Passwords, addresses and
    // numbers are no text to check.
    const checkedInputTypes = ['text', 'search'];
    const editableTarget = (event) => {
      const target = apply(composedPath, event, [])[0];
      if (!target || typeof target !== 'object') return null;
      try {
        if (!apply(getSpellcheck, target, [])) return null;
        if (apply(isPrototypeOf, HTMLInputElement.prototype, [target]))
          return checkedInputTypes.includes(apply(getInputType, target, [])) ? target : null;
        if (fieldOf(target)) return target;
        return apply(isContentEditable, target, []) ? target : null;
      } catch {
        return null;
      }
    };

    // Replaces the word before the character just typed, and puts the caret back after that character.
    const replaceEndedWord = ({ target, word }) => {
      const replacement = correct(word);
      if (!replacement || replacement === word) return;
      const field = fieldOf(target);
      if (field) {
        const caret = apply(field.selectionStart, target, []);
        const start = caret - 1 - word.length;
        if (start < 0 || cut(apply(field.value, target, []), start, caret - 1) !== word) return;
        apply(field.setSelectionRange, target, [start, caret - 1]);
        apply(execCommand, document, ['insertText', false, replacement]);
        const after = start + replacement.length + 1;
        apply(field.setSelectionRange, target, [after, after]);
        return;
      }
      const selection = apply(getSelection, document, []);
      if (!selection || apply(getRangeCount, selection, []) === 0) return;
      const selected = apply(getRangeAt, selection, [0]);
      const node = apply(range.startContainer, selected, []);
      const caret = apply(range.startOffset, selected, []);
      const start = caret - 1 - word.length;
      if (apply(getNodeType, node, []) !== TEXT_NODE || start < 0) return;
      if (cut(apply(getTextData, node, []), start, caret - 1) !== word) return;
      apply(setBaseAndExtent, selection, [node, start, node, caret - 1]);
      apply(execCommand, document, ['insertText', false, replacement]);
      const moved = apply(getRangeAt, selection, [0]);
      const after = apply(range.endContainer, moved, []);
      const offset = apply(range.endOffset, moved, []);
      if (apply(getNodeType, after, []) === TEXT_NODE && offset < apply(getTextData, after, []).length) {
        apply(setBaseAndExtent, selection, [after, offset + 1, after, offset + 1]);
      }
    };

    // The word that the edit ends, if it ends one.
    const beforeInput = (event) => {
      const target = editableTarget(event);
      if (!target) return null;
      const type = apply(getEditType, event, []);
      const inserted = cut(insertedText(event), 0, kMaxInserted);
      const [before, after] = surroundings(target, type);
      check(before + inserted + after);
      if (type !== 'insertText' || !apply(test, wordEnd, [inserted])) return null;
      const word = apply(exec, lastWord, [before])?.[0];
      return word ? { target, word } : null;
    };

    const focusIn = (event) => {
      const target = editableTarget(event);
      if (!target) return;
      const field = fieldOf(target);
      const text = field ? apply(field.value, target, []) : apply(getInnerText, target, []);
      check(cut(text, 0, kMaxFocused));
    };

    return { beforeInput, focusIn, replaceEndedWord };
  }

  // A word that the user has just ended, to be corrected once the edit is done.
  let ending = null;

  apply(addEventListener, globalThis, ['beforeinput', (event) => {
    ending = null;
    if (active()) ending = interfaces().beforeInput(event);
  }, true]);

  apply(addEventListener, globalThis, ['focusin', (event) => {
    if (active()) interfaces().focusIn(event);
  }, true]);

  apply(addEventListener, globalThis, ['input', () => {
    const ended = ending;
    ending = null;
    if (ended) interfaces().replaceEndedWord(ended);
  }, true]);
};

'use strict';

const binding = process.binding('ulvo_browser_dialog');

// In the order of their native values.
const MESSAGE_BOX_TYPES = ['none', 'info', 'warning', 'error', 'question'];
const NO_LINK = 1;
const OPEN_FOLDERS = 2;
const OPEN_MULTIPLE = 4;

// The native functions would take a callback of the wrong type for none, and block.
function checkArguments(options, callback) {
  if (typeof options !== 'object' || options === null) throw new TypeError('The options must be an object.');
  if (callback != null && typeof callback !== 'function') throw new TypeError('The callback must be a function.');
}

function toNativeType(type) {
  if (typeof type === 'number') return type;
  const index = MESSAGE_BOX_TYPES.indexOf(type);
  if (index < 0) throw new TypeError(`The type must be one of ${MESSAGE_BOX_TYPES.join(', ')}.`);
  return index;
}

// Gives a file dialog's callback what the blocking form returns.
const withAnswer = (callback) => callback && ((chosen, answer) => callback(chosen ? answer : undefined));

module.exports = {
  showMessageBox(options = {}, callback) {
    checkArguments(options, callback);
    const { window = null, type = 'none', buttons = [], cancelId = 0, noLink } = options;
    const { title = '', message = '', detail = '', icon = null } = options;
    return binding.showMessageBox(
      toNativeType(type), buttons, cancelId, noLink ? NO_LINK : 0, title, message, detail, icon, window, callback);
  },

  showErrorBox: binding.showErrorBox,

  showOpenDialog(options = {}, callback) {
    checkArguments(options, callback);
    const { window = null, title = '', defaultPath = null, filters = [], folders, multiple } = options;
    const properties = (folders ? OPEN_FOLDERS : 0) | (multiple ? OPEN_MULTIPLE : 0);
    return binding.showOpenDialog(title, defaultPath, filters, properties, window, withAnswer(callback));
  },

  showSaveDialog(options = {}, callback) {
    checkArguments(options, callback);
    const { window = null, title = '', defaultPath = null, filters = [] } = options;
    return binding.showSaveDialog(title, defaultPath, filters, window, withAnswer(callback));
  },
};

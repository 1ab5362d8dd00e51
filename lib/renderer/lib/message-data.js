// Moves the arguments of messages between the engines by value, so that the page gets objects of its own.
'use strict';

const bridge = require('./bridge');
const makePlainData = require('./plain-data');

const inNode = makePlainData(bridge);
const inPage = bridge.lazilyInPage(makePlainData);

const isObject = (value) => typeof value === 'object' && value !== null;

function move(value, from, to) {
  const aside = [];
  const text = from.pack(value, (item) => aside.push(item) - 1);
  return to.unpack(text, ...aside);
}

module.exports = {
  // `list` is an array of either engine.
  listFromPage(list) {
    if (bridge.isProxy(list)) return move(list, inPage(), inNode);
    return list.some(isObject) ? move(inPage().listOf(...list), inPage(), inNode) : list;
  },

  valueToPage: (value) => (isObject(value) && !Buffer.isBuffer(value) ? move(value, inNode, inPage()) : value),

  // The empty text stands for undefined.
  jsonToPage(text) {
    if (text === '') return undefined;
    return text[0] === '{' || text[0] === '[' ? inPage().unpack(text) : JSON.parse(text);
  },
};

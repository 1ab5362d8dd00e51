'use strict';

module.exports = process.binding('ulvo_common_clipboard');

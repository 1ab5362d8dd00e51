'use strict';

module.exports = process.binding('ulvo_common_native_image');

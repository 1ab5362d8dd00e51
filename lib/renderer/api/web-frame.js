// The page's own frame: its name, zoom, spell checker and the privileges of URL schemes.
'use strict';

module.exports = process.binding('ulvo_renderer_web_frame').webFrame;

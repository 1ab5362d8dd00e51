// The other half of replace_window_close.js, in the one script world that can reach the main process.
addEventListener('vantorin-close', () => webkit.messageHandlers.close.postMessage(null));

// The native host that WebKit's inspector front end expects, in the page that
// shows the front end. It turns the front end's calls into embedder messages
// {id, method, params}, and defines DevToolsAPI, through which the embedder
// answers and delivers the agent's messages. `settings` are the front end's
// stored settings. The engine wraps this function and calls it at the start of
// each document of the page.
(settings) => {
  if (!location.href.startsWith('chrome-devtools://devtools/')) return;

  const query = new URLSearchParams(location.search);
  const canDock = query.get('can_dock') === 'true';
  let side = canDock ? 'bottom' : 'undocked';
  let extent = 300;
  let zoom = Number(query.get('zoom')) || 1;
  let loaded = false;
  let lastId = 0;
  // Of the messages that the embedder acknowledges.
  const acknowledged = new Set(['setIsDocked', 'loadNetworkResource', 'sendJsonRequest', 'getPreferences']);
  const waiting = new Map();
  const post = (handler, text) => webkit.messageHandlers[handler].postMessage(text);

  function send(method, ...params) {
    const id = ++lastId;
    post('vantorinDevToolsEmbedder', JSON.stringify({ id, method, params }));
    if (!acknowledged.has(method)) return Promise.resolve();
    return new Promise((resolve) => waiting.set(id, resolve));
  }

  // The front end's settings are read synchronously, so they live here and the
  // embedder stores each change.
  const stored = new Map(Object.entries(settings));
  Object.defineProperty(window, 'localStorage', {
    value: Object.freeze({
      get length() {
        return stored.size;
      },
      key: (index) => [...stored.keys()][index] ?? null,
      getItem: (name) => stored.get(String(name)) ?? null,
      setItem(name, value) {
        stored.set(String(name), String(value));
        send('setPreference', String(name), String(value));
      },
      removeItem(name) {
        if (stored.delete(String(name))) send('removePreference', String(name));
      },
      clear() {
        stored.clear();
        send('clearPreferences');
      },
    }),
  });

  // Docked, the front end fills the view and leaves the top for the page.
  function layOut() {
    if (!document.body) return;
    const docked = side !== 'undocked';
    const top = docked ? Math.max(0, innerHeight - extent) : 0;
    document.body.style.cssText = `position: absolute; top: ${top}px; left: 0; right: 0; bottom: 0; height: auto`;
    if (docked) {
      send('setInspectedPageBounds', {
        x: 0,
        y: 0,
        width: Math.round(innerWidth * zoom),
        height: Math.round(top * zoom),
      });
    }
  }
  addEventListener('resize', layOut);

  const host = {
    isRemote: false,
    inspectionLevel: 1,
    platform: 'linux',
    platformVersionName: '',
    debuggableInfo: { debuggableType: query.get('debuggableType') || 'web-page' },
    localizedStringsURL: 'Localizations/en.lproj/localizedStrings.js',
    supportsShowCertificate: false,
    supportsDiagnosticLogging: false,
    supportsWebExtensions: false,
    backendCommandsURL: '',
    sendMessageToBackend: (message) => post('vantorinDevToolsProtocol', String(message)),
    loaded() {
      loaded = true;
      send('loadCompleted');
      WI.updateDockingAvailability(canDock);
      WI.updateDockedState(side);
      WI.updateVisibilityState(true);
      layOut();
    },
    closeWindow: () => send('closeWindow'),
    bringToFront: () => send('bringToFront'),
    // The front end offers a short title; the embedder names the whole address.
    inspectedURLChanged: (title) => send('inspectedURLChanged', String(WI.networkManager.mainFrame?.url ?? title)),
    openURLExternally: (url) => send('openInNewTab', String(url)),
    supportsDockSide: (wanted) => canDock ? wanted === 'bottom' || wanted === 'undocked' : wanted === 'undocked',
    requestSetDockSide(wanted) {
      if (!host.supportsDockSide(wanted) || wanted === side) return;
      side = wanted;
      send('setIsDocked', side !== 'undocked').then(() => {
        WI.updateDockedState(side);
        layOut();
      });
    },
    setAttachedWindowHeight(height) {
      extent = height;
      layOut();
    },
    startWindowDrag() {},
    // By the editing command, as the front end has no clipboard of its own.
    copyText(text) {
      const field = document.createElement('textarea');
      field.value = String(text);
      document.body.append(field);
      field.select();
      document.execCommand('copy');
      field.remove();
    },
    canSave: (mode) => mode === 'single-file',
    save([file], forceSaveAs) {
      if (file) send('save', String(file.url), String(file.content), Boolean(forceSaveAs));
    },
    zoomFactor: () => zoom,
    // The embedder keeps the zoom, and steps it in its own way: it answers
    // with DevToolsAPI.setZoomFactor. The front end's own setting, restored as
    // it starts, gives way to the embedder's.
    setZoomFactor(factor) {
      if (!loaded || factor === zoom) return;
      send(factor === 1 ? 'resetZoom' : factor > zoom ? 'zoomIn' : 'zoomOut');
    },
    userInterfaceLayoutDirection: () => 'ltr',
    userInterfaceLayoutDirectionIsRTL: () => false,
  };
  // Every other member is a method that does nothing.
  Object.defineProperty(window, 'InspectorFrontendHost', {
    value: new Proxy(host, { get: (target, name) => (name in target ? target[name] : () => {}) }),
  });

  let chunks = null;
  const streams = new Map();
  Object.defineProperty(window, 'DevToolsAPI', {
    value: Object.freeze({
      dispatchMessage: (message) => InspectorFrontendAPI.dispatchMessageAsync(message),
      dispatchMessageChunk(piece, total) {
        if (total !== undefined) chunks = { text: '', total };
        if (!chunks) return;
        chunks.text += piece;
        if (chunks.text.length < chunks.total && new TextEncoder().encode(chunks.text).length < chunks.total) return;
        const { text } = chunks;
        chunks = null;
        InspectorFrontendAPI.dispatchMessageAsync(text);
      },
      embedderMessageAck(id, result) {
        const resolve = waiting.get(id);
        waiting.delete(id);
        resolve?.(result);
      },
      streamWrite: (id, chunk) => streams.set(id, (streams.get(id) ?? '') + chunk),
      // What a stream has received so far, and forgets it.
      takeStream(id) {
        const text = streams.get(id) ?? '';
        streams.delete(id);
        return text;
      },
      savedURL: (url) => dispatchEvent(new CustomEvent('vantorin-devtools', { detail: { saved: url } })),
      canceledSaveURL: (url) => dispatchEvent(new CustomEvent('vantorin-devtools', { detail: { canceled: url } })),
      appendedToURL: (url) => dispatchEvent(new CustomEvent('vantorin-devtools', { detail: { appended: url } })),
      setZoomFactor(factor) {
        zoom = factor;
        if (typeof WI !== 'undefined' && WI.settings) WI.settings.zoomFactor.value = factor;
        layOut();
      },
      fileSystemsLoaded() {},
      // The front end has no workspaces, so the answers are only announced.
      fileSystemAdded: (error, fileSystem) =>
        dispatchEvent(new CustomEvent('vantorin-devtools', { detail: { added: fileSystem } })),
      fileSystemRemoved: (folder) => dispatchEvent(new CustomEvent('vantorin-devtools', { detail: { removed: folder } })),
      // The embedder messages that the front end never sends itself.
      sendEmbedderMessage: send,
      async inspectElementAt(x, y) {
        await WI.whenTargetsAvailable();
        const { result } = await WI.mainTarget.RuntimeAgent.evaluate(
          `document.elementFromPoint(${Number(x)}, ${Number(y)})`,
        );
        if (result.subtype !== 'node') return;
        await WI.domManager.requestDocument();
        WI.domManager.inspectNodeObject(WI.RemoteObject.fromPayload(result, WI.mainTarget));
        send('inspectElementCompleted');
      },
    }),
  });
}

// The body of an asynchronous function, run in a blank document of the origin whose storage goes. Its three arguments
// say what to clear. A document reaches its own origin's storage alone, whatever else its host keeps.
const pending = [];
if (clearLocalStorage) localStorage.clear();
if (clearIndexedDB) {
  for (const { name } of await indexedDB.databases()) {
    pending.push(new Promise((resolve) => {
      const request = indexedDB.deleteDatabase(name);
      // A database still open elsewhere goes when its last connection closes.
      request.onsuccess = request.onerror = request.onblocked = resolve;
    }));
  }
}
// Both exist only where the origin is trustworthy.
if (clearServiceWorkers && navigator.serviceWorker) {
  for (const registration of await navigator.serviceWorker.getRegistrations()) pending.push(registration.unregister());
}
if (clearServiceWorkers && globalThis.caches) {
  for (const name of await caches.keys()) pending.push(caches.delete(name));
}
await Promise.allSettled(pending);

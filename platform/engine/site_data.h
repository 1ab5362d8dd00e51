// Clears what a browser context's pages have kept: the HTTP cache, and the
// storage of sites by kind. UI thread, where the callbacks run too.

#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/base/url.h"
#include "platform/engine/browser_context.h"

namespace engine {

// The kinds of storage, as bits of a mask. Those that WebKit lacks (file
// systems, shader caches, WebRTC identities) are kept for the mask's sake.
enum StorageType : uint32_t {
  kAppCache = 1 << 0,
  kCookies = 1 << 1,
  kFileSystems = 1 << 2,
  kIndexedDB = 1 << 3,
  kLocalStorage = 1 << 4,
  kShaderCache = 1 << 5,
  kWebSQL = 1 << 6,
  kWebRTCIdentity = 1 << 7,
  kServiceWorkers = 1 << 8,
};

// Both the disk and the memory cache. Answers 0 or a network error.
void ClearHttpCache(BrowserContext& context, std::function<void(int)> done);

// Storage of the kinds in `types`, of `origin` or, without one, of every site.
// Cookies are kept by host alone, so those of the origin's host go.
void ClearStorage(BrowserContext& context, uint32_t types,
                  const std::optional<base::Url>& origin,
                  std::function<void()> done);

}  // namespace engine

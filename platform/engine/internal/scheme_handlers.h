// Sends a page's loads of file: and of custom schemes to the job factory,
// including the schemes that the factory gains while the page is open.

#pragma once

#include <webkit2/webkit2.h>

#include <set>
#include <string>

#include "platform/engine/browser_context.h"

namespace engine {

// Whether loads of the scheme reach WebKit's scheme handler, and so the job
// factory, rather than the gateway or nothing.
bool CanHaveSchemeHandler(const std::string& scheme);

class SchemeHandlers final : private SchemeObserver {
 public:
  SchemeHandlers(BrowserContext& context, WebKitWebContext* web_context);
  ~SchemeHandlers();

 private:
  // SchemeObserver:
  void OnSchemeAdded(const std::string& scheme) override;

  BrowserContext& context_;
  WebKitWebContext* const web_context_;
  // WebKit can neither remove a handler nor take a second one.
  std::set<std::string> registered_;
};

}  // namespace engine

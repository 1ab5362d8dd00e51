// Vantorin's browser context, the only kind there is.

#pragma once

#include "quellmark/browser/browser_context.h"

namespace ulvo {

class UlvoBrowserContext : public quellmark::BrowserContext {
 public:
  UlvoBrowserContext(const std::string& partition, bool in_memory);

  static std::shared_ptr<UlvoBrowserContext> From(const std::string& partition,
                                                  bool in_memory);

  // Names the application as well as Vantorin.
  std::string GetUserAgent() const;

 private:
  // quellmark::BrowserContext:
  void RegisterPrefs(quellmark::PrefRegistry& registry) override;
};

}  // namespace ulvo

// The browser context of one partition. There is one for each name and kind of
// storage, for as long as someone holds it. UI thread only.

#pragma once

#include <memory>
#include <string>

#include "platform/engine/browser_context.h"

namespace quellmark {

class BrowserContext : public engine::BrowserContext {
 public:
  // The empty name on disk is the default context.
  static std::shared_ptr<BrowserContext> From(const std::string& partition,
                                              bool in_memory);

 protected:
  BrowserContext(const std::string& partition, bool in_memory);
};

}  // namespace quellmark

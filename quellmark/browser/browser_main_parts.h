// Holds the shell's services for as long as the main loop runs.

#pragma once

#include <memory>

#include "platform/engine/browser_client.h"
#include "quellmark/browser/browser_context.h"
#include "quellmark/browser/devtools_http_handler.h"

namespace quellmark {

class BrowserMainParts : public engine::BrowserMainParts {
 public:
  // engine::BrowserMainParts:
  void PreMainMessageLoopRun() override;
  void PostMainMessageLoopRun() override;

 private:
  std::shared_ptr<BrowserContext> default_context_;
  std::unique_ptr<DevToolsHttpHandler> devtools_http_handler_;
};

}  // namespace quellmark

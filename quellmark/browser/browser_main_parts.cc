#include "quellmark/browser/browser_main_parts.h"

namespace quellmark {

void BrowserMainParts::PreMainMessageLoopRun() {
  default_context_ = BrowserContext::From("", /*in_memory=*/false);
  // For the first window, which most applications open at once.
  default_context_->PrepareRenderer();
  devtools_http_handler_ = DevToolsHttpHandler::CreateFromCommandLine();
}

void BrowserMainParts::PostMainMessageLoopRun() {
  devtools_http_handler_.reset();
  default_context_.reset();
}

}  // namespace quellmark

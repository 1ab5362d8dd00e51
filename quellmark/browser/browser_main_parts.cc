#include "quellmark/browser/browser_main_parts.h"

namespace quellmark {

void BrowserMainParts::PreMainMessageLoopRun() {
  default_context_ = BrowserContext::From("", /*in_memory=*/false);
}

void BrowserMainParts::PostMainMessageLoopRun() { default_context_.reset(); }

}  // namespace quellmark

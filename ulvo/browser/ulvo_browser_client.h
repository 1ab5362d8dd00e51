// Vantorin's answers to the engine in the main process.

#pragma once

#include "quellmark/browser/browser_client.h"

namespace ulvo {

class UlvoBrowserClient : public quellmark::BrowserClient {
 public:
  // quellmark::BrowserClient:
  std::unique_ptr<engine::BrowserMainParts> CreateBrowserMainParts() override;
  void AppendExtraCommandLineSwitches(engine::Page& page,
                                      base::CommandLine& command_line) override;
  void OverrideWebkitPrefs(engine::Page& page,
                           engine::WebPreferences& preferences) override;
  std::string GetApplicationName() const override;
  std::shared_ptr<quellmark::BrowserContext> CreateBrowserContext(
      const std::string& partition, bool in_memory) override;
};

}  // namespace ulvo

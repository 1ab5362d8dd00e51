// Vantorin's browser context, the only kind there is.

#pragma once

#include "quellmark/browser/browser_context.h"
#include "ulvo/browser/net/protocol_job_factory.h"

namespace ulvo {

class UlvoBrowserContext : public quellmark::BrowserContext {
 public:
  UlvoBrowserContext(const std::string& partition, bool in_memory);

  static std::shared_ptr<UlvoBrowserContext> From(const std::string& partition,
                                                  bool in_memory);

  // Names the application as well as Vantorin.
  std::string GetUserAgent() const override;

  // Filled with the built-in schemes. To be used on the IO thread only.
  const std::shared_ptr<ProtocolJobFactory>& job_factory();

 private:
  // quellmark::BrowserContext:
  void RegisterPrefs(quellmark::PrefRegistry& registry) override;
  std::shared_ptr<net::URLRequestJobFactory> CreateJobFactory() override;

  std::shared_ptr<ProtocolJobFactory> job_factory_;
};

}  // namespace ulvo

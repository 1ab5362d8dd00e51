// Clears the storage of one origin, by script in a hidden blank document of
// that origin: WebKit itself removes storage only by host, with all its ports
// and schemes. It owns itself until it is done. UI thread.

#pragma once

#include <functional>
#include <memory>

#include "platform/base/timer.h"
#include "platform/base/url.h"
#include "platform/engine/page.h"
#include "platform/engine/page_observer.h"

namespace engine {

class OriginStorageCleaner : public PageObserver {
 public:
  struct Kinds {
    bool local_storage = false;
    bool indexed_db = false;
    // With their caches.
    bool service_workers = false;
  };

  // `done` runs once, also when the document could not be had.
  static void Start(BrowserContext& context, const base::Url& origin,
                    Kinds kinds, std::function<void()> done);

 private:
  OriginStorageCleaner(BrowserContext& context, Kinds kinds,
                       std::function<void()> done);

  // PageObserver:
  void DidFinishLoad(bool is_main_frame) override;
  void DidFailProvisionalLoad(const LoadError& error) override { Finish(); }
  void DidFailLoad(const LoadError& error) override { Finish(); }
  void RenderProcessGone() override { Finish(); }

  void Finish();

  const Kinds kinds_;
  std::function<void()> done_;
  const std::unique_ptr<Page> page_;
  // A renderer that never answers must not hold the caller up for good.
  base::Timer deadline_;
  bool started_ = false;
  bool finished_ = false;
  base::WeakPtrFactory<OriginStorageCleaner> weak_factory_{this};
};

}  // namespace engine

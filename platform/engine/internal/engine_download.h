// A download that WebKit makes, over the gateway: it follows one
// WebKitDownload. WebKit cannot pause one, so the gateway holds its transfer
// back instead. WebKit writes its own file beside our destination, which only
// its network process removes; so a download that it stops ends only once
// WebKit has reported the failure, which comes after that removal.

#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/engine/internal/download_item_impl.h"
#include "platform/net/request_pauser.h"

namespace engine {

class EngineDownload final : public DownloadItem::Impl {
 public:
  // Hands `download` to our own job instead if WebKit cannot fetch it.
  static void Start(Page& page, WebKitDownload* download);

  ~EngineDownload() override;

  // DownloadItem::Impl:
  void SetTarget(const std::filesystem::path& target) override;
  void SetPaused(bool paused) override;
  void Cancel() override;

 private:
  EngineDownload(DownloadManager& manager, WebKitDownload* download)
      : Impl(manager), download_(download) {}

  void Follow();
  void OnResponse(const char* suggested_name);
  void OnFailed(GError* error);
  void OnFinished();

  const base::GObjectPtr<WebKitDownload> download_;
  bool announced_ = false;
  // Cancelled, and waiting for WebKit to say so.
  bool cancelling_ = false;
  std::optional<net::RequestPauser> pauser_;
  base::Signals signals_;
};

}  // namespace engine

// The WebKit side of a DownloadItem: follows one WebKitDownload, and has it
// write beside the target, which it replaces only once the whole file is
// there. So a download that fails leaves an older file of that name intact.

#pragma once

#include <webkit2/webkit2.h>

#include <optional>

#include "platform/base/glib_ptr.h"
#include "platform/base/internal/signals.h"
#include "platform/engine/download_item.h"
#include "platform/engine/download_manager.h"
#include "platform/net/request_pauser.h"

namespace engine {

class DownloadItem::Impl {
 public:
  // Hands a new item for `download` to the manager of `page`'s context.
  static void Start(Page& page, WebKitDownload* download);

  ~Impl();

  void SetPaused(bool paused);
  void Cancel();

 private:
  Impl(DownloadManager& manager, WebKitDownload* download)
      : manager_(manager), download_(download) {}

  void Follow(DownloadItem& item);
  void OnResponse(const char* suggested_name);
  void SetTarget(const std::filesystem::path& target);
  void OnFailed(GError* error);
  void OnFinished();
  void End(State state);

  DownloadManager& manager_;
  DownloadItem* item_ = nullptr;
  const base::GObjectPtr<WebKitDownload> download_;
  // Written by WebKit, and renamed to the target at the end.
  std::filesystem::path intermediate_path_;
  bool target_asked_ = false;
  std::optional<net::RequestPauser> pauser_;
  base::Signals signals_;
};

}  // namespace engine

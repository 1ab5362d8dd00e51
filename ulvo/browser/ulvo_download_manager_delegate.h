// Decides where the downloads of one browser context are saved: where the
// application has said, or else where the user picks in a save dialog. That
// starts in the context's download folder, and the folder picked becomes the
// next one. The context owns the delegate. UI thread.

#pragma once

#include "platform/base/weak_ptr.h"
#include "platform/engine/download_manager.h"

namespace quellmark {
class BrowserContext;
}

namespace ulvo {

class UlvoDownloadManagerDelegate : public engine::DownloadManagerDelegate {
 public:
  // Attached to a download by the application, which then needs no dialog.
  struct SavePathData {
    std::filesystem::path path;
  };

  explicit UlvoDownloadManagerDelegate(quellmark::BrowserContext& context)
      : context_(context) {}
  UlvoDownloadManagerDelegate(const UlvoDownloadManagerDelegate&) = delete;

  // engine::DownloadManagerDelegate:
  uint32_t GetNextId() override;
  void DetermineDownloadTarget(engine::DownloadItem& item,
                               TargetCallback callback) override;

 private:
  void OnDownloadPathReady(uint32_t id, const TargetCallback& callback,
                           const std::filesystem::path& path);

  quellmark::BrowserContext& context_;
  base::WeakPtrFactory<UlvoDownloadManagerDelegate> weak_factory_{this};
};

}  // namespace ulvo

// The side of a DownloadItem that moves its bytes, of one of two kinds:
// WebKit's downloads over the gateway, and our own of the schemes that only the
// job factory serves. Either writes beside the target, which it replaces only
// once the whole file is there. So a download that fails leaves an older file
// of that name intact. UI thread.

#pragma once

#include <filesystem>

#include "platform/base/scoped_fd.h"
#include "platform/engine/download_item.h"
#include "platform/engine/download_manager.h"

namespace engine {

class DownloadItem::Impl {
 public:
  virtual ~Impl();

  // An empty path cancels.
  virtual void SetTarget(const std::filesystem::path& target) = 0;
  virtual void SetPaused(bool paused) = 0;
  virtual void Cancel() = 0;

 protected:
  using State = DownloadItem::State;

  explicit Impl(DownloadManager& manager) : manager_(manager) {}

  // Makes the item, which the manager takes. Null without a delegate.
  static DownloadItem* Add(Page& page, std::unique_ptr<Impl> impl);
  // Once the item's details are known: tells the observers, and asks for the
  // target, whose first answer comes to SetTarget.
  void Announce();

  // Makes the file to write, and answers it open; none if it cannot be made.
  base::ScopedFd CreateIntermediateFile(const std::filesystem::path& target);
  // Renames the file to the target, and tells the item how it went.
  void Finish(uint64_t received_bytes);
  // Removes the file, and tells the item.
  void End(State state);

  DownloadManager& manager() const { return manager_; }
  DownloadItem& item() const { return *item_; }
  // Empty unless a file is being written.
  const std::filesystem::path& intermediate_path() const {
    return intermediate_path_;
  }

 private:
  void RemoveIntermediateFile();

  DownloadManager& manager_;
  DownloadItem* item_ = nullptr;
  std::filesystem::path intermediate_path_;
};

}  // namespace engine

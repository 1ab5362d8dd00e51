#include "platform/engine/download_manager.h"

#include "platform/engine/browser_context.h"

namespace engine {

DownloadManager::~DownloadManager() {
  // Each item tells its observers, who may ask for the others.
  while (!downloads_.empty()) {
    auto doomed = std::move(downloads_.begin()->second);
    downloads_.erase(downloads_.begin());
  }
}

DownloadItem* DownloadManager::GetDownload(uint32_t id) const {
  const auto found = downloads_.find(id);
  return found == downloads_.end() ? nullptr : found->second.get();
}

void DownloadManager::Remove(DownloadItem& item) {
  const uint32_t id = item.id();
  item.Cancel();
  // Those who heard of that may have removed it already.
  const auto found = downloads_.find(id);
  if (found == downloads_.end()) return;
  // Its observers may look it up while they hear that it goes.
  const auto doomed = std::move(found->second);
  downloads_.erase(found);
}

void DownloadManager::Add(std::unique_ptr<DownloadItem> item) {
  const uint32_t id = item->id();
  downloads_[id] = std::move(item);
}

void DownloadManager::Announce(DownloadItem& item,
                               DownloadManagerDelegate::TargetCallback done) {
  const auto alive = item.GetWeakPtr();
  observers_.Notify([&](DownloadManagerObserver& observer) {
    observer.OnDownloadCreated(*this, item);
  });
  if (!alive || item.IsDone()) return;
  if (DownloadManagerDelegate* chooser = delegate()) {
    chooser->DetermineDownloadTarget(item, std::move(done));
  } else {
    item.Cancel();
  }
}

DownloadManagerDelegate* DownloadManager::delegate() const {
  return context_.GetDownloadManagerDelegate();
}

}  // namespace engine

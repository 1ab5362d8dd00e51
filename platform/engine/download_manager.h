// The downloads of one browser context, which owns the manager. A delegate
// decides where each is saved, and observers hear of each new one. UI thread.

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "platform/base/observer_list.h"
#include "platform/engine/download_item.h"

namespace engine {

class BrowserContext;
class DownloadManager;

class DownloadManagerDelegate {
 public:
  // An empty path cancels the download.
  using TargetCallback = std::function<void(const std::filesystem::path&)>;

  // Unique within the process.
  virtual uint32_t GetNextId() = 0;
  // Answers now or later. Only the first answer counts, and none once the
  // download has ended.
  virtual void DetermineDownloadTarget(DownloadItem& item,
                                       TargetCallback callback) = 0;

 protected:
  ~DownloadManagerDelegate() = default;
};

class DownloadManagerObserver {
 public:
  // Before its target is asked for. It may remove the download.
  virtual void OnDownloadCreated(DownloadManager& manager,
                                 DownloadItem& item) = 0;

 protected:
  ~DownloadManagerObserver() = default;
};

class DownloadManager {
 public:
  explicit DownloadManager(BrowserContext& context) : context_(context) {}
  DownloadManager(const DownloadManager&) = delete;
  ~DownloadManager();

  BrowserContext& browser_context() const { return context_; }

  // Null if there is none, or no longer.
  DownloadItem* GetDownload(uint32_t id) const;
  // Cancels it unless it is done, and destroys it.
  void Remove(DownloadItem& item);

  base::ObserverList<DownloadManagerObserver>& observers() {
    return observers_;
  }

  // For the platform layer. Once its response is known, an item is announced
  // to the observers, and then its target is asked for, unless it has been
  // removed or has ended meanwhile.
  void Add(std::unique_ptr<DownloadItem> item);
  void Announce(DownloadItem& item,
                DownloadManagerDelegate::TargetCallback done);
  // Null if the context has no delegate.
  DownloadManagerDelegate* delegate() const;

 private:
  BrowserContext& context_;
  std::map<uint32_t, std::unique_ptr<DownloadItem>> downloads_;
  base::ObserverList<DownloadManagerObserver> observers_;
};

}  // namespace engine

// One download: a response that is written to a file rather than shown. The
// DownloadManager of its browser context owns it until that context ends, or
// until it is removed. Its details are copies, so they stay readable when the
// page or the transfer has gone. UI thread.

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/observer_list.h"
#include "platform/base/url.h"
#include "platform/base/user_data.h"
#include "platform/base/weak_ptr.h"

namespace engine {

class Page;

class DownloadItem : public base::SupportsUserData {
 public:
  class Impl;

  // The numbers are those that scripts know.
  enum class State {
    kInProgress = 0,
    kComplete = 1,
    kCancelled = 2,
    kInterrupted = 3
  };

  // What the server said about the file.
  struct Details {
    // The last of its redirects.
    base::Url url;
    std::string mime_type;
    std::string content_disposition;
    // WebKit's idea of a name, from the headers or the URL, if WebKit fetches
    // the file.
    std::string suggested_name;
    // 0 if the server did not say.
    uint64_t total_bytes = 0;
  };

  class Observer {
   public:
    // Bytes have arrived, or the state has changed. May destroy the item.
    virtual void OnDownloadUpdated(DownloadItem& item) = 0;
    // The item can no longer be used after this.
    virtual void OnDownloadDestroyed(DownloadItem& item) = 0;

   protected:
    ~Observer() = default;
  };

  DownloadItem(uint32_t id, Page* page, std::unique_ptr<Impl> impl);
  DownloadItem(const DownloadItem&) = delete;
  ~DownloadItem();

  // Unique within the process.
  uint32_t id() const { return id_; }
  const Details& details() const { return details_; }
  State state() const { return state_; }
  // WebKit cannot take up a broken transfer again, so every interruption ends
  // the download.
  bool IsDone() const { return state_ != State::kInProgress; }
  uint64_t received_bytes() const { return received_bytes_; }
  // Null once the page has gone.
  Page* page() const { return page_.get(); }
  // Empty until the target has been decided.
  const std::filesystem::path& target_path() const { return target_path_; }

  // Pausing holds the transfer back, so that the server waits. Both do nothing
  // once the download is done.
  void Pause();
  void Resume();
  // As the user would. It leaves no file behind.
  void Cancel();

  base::ObserverList<Observer>& observers() { return observers_; }
  base::WeakPtr<DownloadItem> GetWeakPtr() const {
    return weak_factory_.GetWeakPtr();
  }

  // For the platform layer.
  Impl& impl() { return *impl_; }
  void SetDetails(Details details) { details_ = std::move(details); }
  void SetTargetPath(std::filesystem::path path) {
    target_path_ = std::move(path);
  }
  // Tells the observers. The item may be gone on return.
  void Update(uint64_t received_bytes, State state);

 private:
  const uint32_t id_;
  const base::WeakPtr<Page> page_;
  Details details_;
  State state_ = State::kInProgress;
  uint64_t received_bytes_ = 0;
  bool paused_ = false;
  std::filesystem::path target_path_;
  base::ObserverList<Observer> observers_;
  std::unique_ptr<Impl> impl_;
  base::WeakPtrFactory<DownloadItem> weak_factory_{this};
};

}  // namespace engine

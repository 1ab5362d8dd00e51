// The screens and windows that can be captured, with their thumbnails.
//
// The list lives on the UI thread and refreshes itself in cycles. The capturing
// and scaling of each cycle runs on the worker pool.

#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/image.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/capturer.h"
#include "platform/engine/desktop_media_id.h"

namespace desktop_media {

using engine::DesktopMediaId;

// Hears first how the list changed in a cycle, then which thumbnails did.
class DesktopMediaListObserver {
 public:
  virtual void OnSourceAdded(size_t index) {}
  virtual void OnSourceRemoved(size_t index) {}
  virtual void OnSourceMoved(size_t old_index, size_t new_index) {}
  virtual void OnSourceNameChanged(size_t index) {}
  virtual void OnSourceThumbnailChanged(size_t index) {}
  // Answers whether another cycle follows. If not, it may destroy the list.
  virtual bool OnRefreshFinished() = 0;

 protected:
  virtual ~DesktopMediaListObserver() = default;
};

class NativeDesktopMediaList {
 public:
  struct Source {
    DesktopMediaId id;
    std::string name;
    base::Image thumbnail;
  };

  // Either capturer may be null.
  NativeDesktopMediaList(std::unique_ptr<desktop::Capturer> screens,
                         std::unique_ptr<desktop::Capturer> windows);

  void SetUpdatePeriod(std::chrono::milliseconds period) {
    update_period_ = period;
  }
  // Thumbnails fit inside it and keep their proportions.
  void SetThumbnailSize(base::Size size) { thumbnail_size_ = size; }

  void StartUpdating(DesktopMediaListObserver* observer);
  const std::vector<Source>& GetSources() const { return sources_; }

 private:
  class Worker;

  void Refresh();
  // A thumbnail in `found` is empty unless it has changed.
  void OnRefreshed(const std::vector<Source>& found);
  void OnSourcesList(const std::vector<Source>& found);

  const std::shared_ptr<Worker> worker_;
  std::chrono::milliseconds update_period_{1000};
  base::Size thumbnail_size_{100, 100};
  DesktopMediaListObserver* observer_ = nullptr;
  std::vector<Source> sources_;
  base::WeakPtrFactory<NativeDesktopMediaList> weak_factory_{this};
};

}  // namespace desktop_media

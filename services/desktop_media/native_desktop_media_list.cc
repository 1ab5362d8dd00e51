#include "services/desktop_media/native_desktop_media_list.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/browser_threads.h"

namespace desktop_media {
namespace {

using Source = NativeDesktopMediaList::Source;
using Type = DesktopMediaId::Type;

base::Bitmap ScaleFrameToThumbnail(const base::Bitmap& frame,
                                   base::Size limit) {
  const int64_t width = frame.size().width;
  const int64_t height = frame.size().height;
  const auto divide = [](int64_t a, int64_t b) -> int {
    return (a + b / 2) / b;
  };
  if (limit.width * height < limit.height * width) {
    return frame.Resized({limit.width, divide(limit.width * height, width)});
  }
  return frame.Resized({divide(limit.height * width, height), limit.height});
}

size_t Hash(const base::Bitmap& frame) {
  const auto pixels = frame.pixels();
  return std::hash<std::string_view>()(
      {reinterpret_cast<const char*>(pixels.data()), pixels.size()});
}

// The size of `sources` if the id is not among them.
size_t IndexOf(const std::vector<Source>& sources, DesktopMediaId id) {
  return std::ranges::find(sources, id, &Source::id) - sources.begin();
}

}  // namespace

// Runs one cycle at a time, and stays until it is over even if the list goes.
class NativeDesktopMediaList::Worker {
 public:
  Worker(std::unique_ptr<desktop::Capturer> screens,
         std::unique_ptr<desktop::Capturer> windows)
      : screens_(std::move(screens)), windows_(std::move(windows)) {}

  std::vector<Source> Refresh(base::Size thumbnail_size) {
    std::vector<Source> sources = ListSources();
    auto old_hashes = std::exchange(image_hashes_, {});
    for (Source& source : sources) {
      const auto& capturer =
          source.id.type == Type::kScreen ? screens_ : windows_;
      const base::Bitmap frame = capturer->Capture(source.id.id);
      if (frame.IsEmpty()) continue;
      const size_t hash = image_hashes_[source.id] = Hash(frame);
      if (old_hashes.contains(source.id) && old_hashes[source.id] == hash)
        continue;
      source.thumbnail =
          base::Image(ScaleFrameToThumbnail(frame, thumbnail_size));
    }
    return sources;
  }

 private:
  std::vector<Source> ListSources() {
    std::vector<Source> sources;
    if (screens_) {
      for (const auto& screen : screens_->ListSources()) {
        sources.push_back({{Type::kScreen, screen.id},
                           "Screen " + std::to_string(sources.size() + 1)});
      }
      if (sources.size() == 1) sources[0].name = "Entire screen";
    }
    if (windows_) {
      for (const auto& window : windows_->ListSources()) {
        sources.push_back({{Type::kWindow, window.id}, window.title});
      }
    }
    return sources;
  }

  const std::unique_ptr<desktop::Capturer> screens_;
  const std::unique_ptr<desktop::Capturer> windows_;
  std::map<DesktopMediaId, size_t> image_hashes_;
};

NativeDesktopMediaList::NativeDesktopMediaList(
    std::unique_ptr<desktop::Capturer> screens,
    std::unique_ptr<desktop::Capturer> windows)
    : worker_(
          std::make_shared<Worker>(std::move(screens), std::move(windows))) {}

void NativeDesktopMediaList::StartUpdating(DesktopMediaListObserver* observer) {
  observer_ = observer;
  Refresh();
}

void NativeDesktopMediaList::Refresh() {
  base::WorkerPool()->PostTaskAndReply(
      [worker = worker_, size = thumbnail_size_] {
        return worker->Refresh(size);
      },
      weak_factory_.Bind(&NativeDesktopMediaList::OnRefreshed));
}

void NativeDesktopMediaList::OnRefreshed(const std::vector<Source>& found) {
  OnSourcesList(found);
  for (size_t i = 0; i < found.size(); ++i) {
    if (found[i].thumbnail.IsEmpty()) continue;
    sources_[i].thumbnail = found[i].thumbnail;
    observer_->OnSourceThumbnailChanged(i);
  }
  if (!observer_->OnRefreshFinished()) return;
  base::TaskRunner::Current()->PostDelayedTask(
      weak_factory_.Bind(&NativeDesktopMediaList::Refresh), update_period_);
}

void NativeDesktopMediaList::OnSourcesList(const std::vector<Source>& found) {
  for (size_t i = 0; i < sources_.size();) {
    if (IndexOf(found, sources_[i].id) < found.size()) {
      ++i;
    } else {
      observer_->OnSourceRemoved(i);
      sources_.erase(sources_.begin() + i);
    }
  }
  for (size_t i = 0; i < found.size(); ++i) {
    // By position for an id that a window manager has listed twice.
    if (i < sources_.size() && IndexOf(sources_, found[i].id) < sources_.size())
      continue;
    sources_.insert(sources_.begin() + i, {found[i].id, found[i].name});
    observer_->OnSourceAdded(i);
  }
  for (size_t i = 0; i < found.size(); ++i) {
    if (const size_t old = IndexOf(sources_, found[i].id); old > i) {
      std::rotate(sources_.begin() + i, sources_.begin() + old,
                  sources_.begin() + old + 1);
      observer_->OnSourceMoved(old, i);
    }
    if (sources_[i].name != found[i].name) {
      sources_[i].name = found[i].name;
      observer_->OnSourceNameChanged(i);
    }
  }
}

}  // namespace desktop_media

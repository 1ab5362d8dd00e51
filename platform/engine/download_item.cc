/*
 * Tracks one download's progress and state, and hands pause, resume and cancel to its Impl while
 * the transfer runs.
 */
#include "platform/engine/download_item.h"

#include "platform/engine/internal/download_item_impl.h"
#include "platform/engine/page.h"

namespace engine {

DownloadItem::DownloadItem(uint32_t id, Page* page, std::unique_ptr<Impl> impl)
    : id_(id),
      page_(page ? page->GetWeakPtr() : base::WeakPtr<Page>()),
      impl_(std::move(impl)) {}

DownloadItem::~DownloadItem() {
  observers_.Notify(
      [this](Observer& observer) { observer.OnDownloadDestroyed(*this); });
  // Comes after the observers, who can still read the user data while they hear of the end.
  ClearUserData();
}

void DownloadItem::Pause() {
  if (IsDone() || paused_) return;
  paused_ = true;
  impl_->SetPaused(true);
}

void DownloadItem::Resume() {
  if (IsDone() || !paused_) return;
  paused_ = false;
  impl_->SetPaused(false);
}

void DownloadItem::Cancel() {
  if (!IsDone()) impl_->Cancel();
}

void DownloadItem::Update(uint64_t received_bytes, State state) {
  received_bytes_ = received_bytes;
  state_ = state;
  // A download that ends while paused no longer counts as paused.
  if (IsDone()) paused_ = false;
  observers_.Notify(
      [this](Observer& observer) { observer.OnDownloadUpdated(*this); });
}

}  // namespace engine

/*
 * Gives a download its item, its temporary file and its ending. Add ties the implementation to its
 * item, Announce asks for a target, and CreateIntermediateFile sets the two paths that Finish
 * later renames between. Finish and End settle the item's state, and the remembered temporary path
 * tells whether there is a file to rename or remove.
 */
#include "platform/engine/internal/download_item_impl.h"

#include <stdlib.h>

#include "platform/base/logging.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/page.h"

namespace engine {
namespace {

constexpr char kIntermediateSuffix[] = ".part";

}  // namespace

DownloadItem::Impl::~Impl() { RemoveIntermediateFile(); }

DownloadItem* DownloadItem::Impl::Add(Page& page, std::unique_ptr<Impl> impl) {
  DownloadManager& manager = page.browser_context().GetDownloadManager();
  DownloadManagerDelegate* const delegate = manager.delegate();
  if (!delegate) return nullptr;
  Impl& added = *impl;
  auto item = std::make_unique<DownloadItem>(delegate->GetNextId(), &page,
                                             std::move(impl));
  // Set before the manager takes the item, so that item() works in whatever the manager then does
  // with it.
  added.item_ = item.get();
  manager.Add(std::move(item));
  return added.item_;
}

void DownloadItem::Impl::Announce() {
  manager_.Announce(
      *item_, [item = item_->GetWeakPtr(), answered = std::make_shared<bool>()](
                  const std::filesystem::path& target) {
        // Copies of the callback share the flag, so a second answer is dropped whichever copy
        // brings it.
        if (!item || item->IsDone() || std::exchange(*answered, true)) return;
        item->impl().SetTarget(target);
      });
}

base::ScopedFd DownloadItem::Impl::CreateIntermediateFile(
    const std::filesystem::path& target) {
  std::string name = target.filename().native();
  // Room for the rest of the name, within the limit of 255 bytes.
  if (name.size() > 200) name = "download";
  // A name of 200 bytes gives 1 + 200 + 7 + 5 = 213. Lying in the target's folder, the file can be
  // renamed rather than copied.
  std::string pattern = (target.parent_path() / ('.' + name)).native() +
                        ".XXXXXX" + kIntermediateSuffix;
  base::ScopedFd fd(mkstemps(pattern.data(), sizeof kIntermediateSuffix - 1));
  if (!fd.is_valid()) {
    PLOG(ERROR) << "Cannot write a download beside " << target;
    return fd;
  }
  // By now mkstemps has replaced the X's in the pattern with the real name.
  intermediate_path_ = pattern;
  item_->SetTargetPath(target);
  return fd;
}

void DownloadItem::Impl::Finish(uint64_t received_bytes) {
  // This error stands if no file was made, so such a download ends as interrupted.
  std::error_code error = std::make_error_code(std::errc::invalid_argument);
  if (!intermediate_path_.empty()) {
    std::filesystem::rename(intermediate_path_, item_->target_path(), error);
  }
  if (error) {
    LOG(ERROR) << "Cannot save a download as " << item_->target_path() << ": "
               << error.message();
    return End(State::kInterrupted);
  }
  intermediate_path_.clear();
  item_->Update(received_bytes, State::kComplete);
}

void DownloadItem::Impl::End(State state) {
  RemoveIntermediateFile();
  item_->Update(item_->received_bytes(), state);
}

void DownloadItem::Impl::RemoveIntermediateFile() {
  if (intermediate_path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove(std::exchange(intermediate_path_, {}), ignored);
}

}  // namespace engine

#include "ulvo/browser/ulvo_download_manager_delegate.h"

#include "platform/base/browser_threads.h"
#include "platform/net/filename_util.h"
#include "quellmark/browser/browser_context.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/owner_window_link.h"
#include "ulvo/browser/pref_names.h"
#include "ulvo/browser/ui/file_dialog.h"

namespace ulvo {
namespace {

// On the FILE thread. A folder that cannot be made shows when the download
// cannot be written there.
std::filesystem::path CreateDownloadPath(
    const engine::DownloadItem::Details& details,
    const std::filesystem::path& folder) {
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder / net::GenerateFileName(details.url,
                                        details.content_disposition,
                                        details.suggested_name);
}

NativeWindow* GetOwnerWindow(const engine::DownloadItem& item) {
  const engine::Page* page = item.page();
  const OwnerWindowLink* link =
      page ? OwnerWindowLink::FromWebContents(*page) : nullptr;
  return link ? link->window.get() : nullptr;
}

}  // namespace

uint32_t UlvoDownloadManagerDelegate::GetNextId() {
  // Shared by all contexts.
  static uint32_t next_download_id = 1;
  return next_download_id++;
}

void UlvoDownloadManagerDelegate::DetermineDownloadTarget(
    engine::DownloadItem& item, TargetCallback callback) {
  if (const auto* chosen = item.GetUserData<SavePathData>()) {
    return callback(chosen->path);
  }
  std::filesystem::path folder =
      context_.prefs().GetFilePath(prefs::kDownloadDefaultDirectory);
  if (folder.empty()) folder = context_.GetPath() / "Downloads";
  base::FileThread()->PostTaskAndReply(
      [details = item.details(), folder] {
        return CreateDownloadPath(details, folder);
      },
      [ready =
           weak_factory_.Bind(&UlvoDownloadManagerDelegate::OnDownloadPathReady,
                              item.id(), std::move(callback))](
          const std::filesystem::path& path) { ready(path); });
}

void UlvoDownloadManagerDelegate::OnDownloadPathReady(
    uint32_t id, const TargetCallback& callback,
    const std::filesystem::path& path) {
  const engine::DownloadItem* item =
      context_.GetDownloadManager().GetDownload(id);
  if (!item || item->IsDone()) return;
  const auto alive = weak_factory_.GetWeakPtr();
  const auto chosen = file_dialog::ShowSaveDialogSync({
      .parent = GetOwnerWindow(*item),
      .title = item->details().url.spec(),
      .default_path = path,
  });
  // Anything may have gone while the dialog was open. The callback sees to the
  // download.
  if (alive && chosen) {
    context_.prefs().SetFilePath(prefs::kDownloadDefaultDirectory,
                                 chosen->parent_path());
  }
  callback(chosen.value_or(std::filesystem::path()));
}

}  // namespace ulvo

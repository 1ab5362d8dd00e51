#include "ulvo/browser/api/ulvo_api_download_item.h"

#include "platform/net/filename_util.h"
#include "ulvo/browser/api/wrap_hook.h"
#include "ulvo/browser/ulvo_download_manager_delegate.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

using State = engine::DownloadItem::State;
using Details = engine::DownloadItem::Details;

const char* GetStateName(State state) {
  switch (state) {
    case State::kComplete:
      return "completed";
    case State::kCancelled:
      return "cancelled";
    case State::kInterrupted:
      return "interrupted";
    default:
      return "";
  }
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("_setWrapDownloadItem", WrapHook<DownloadItem>::Set);
}

const BuiltinModule kModule("ulvo_browser_download_item", Initialize);

}  // namespace

void DownloadItem::BuildPrototype(
    fenk::ObjectTemplateBuilder<DownloadItem> builder) {
  using Download = engine::DownloadItem;
  builder.MakeDestroyable()
      .SetMethod("pause", &DownloadItem::CallDownload<&Download::Pause>)
      .SetMethod("resume", &DownloadItem::CallDownload<&Download::Resume>)
      .SetMethod("cancel", &DownloadItem::CallDownload<&Download::Cancel>)
      .SetMethod("getReceivedBytes",
                 &DownloadItem::CallDownload<&Download::received_bytes>)
      .SetMethod("getTotalBytes",
                 &DownloadItem::GetDetail<&Details::total_bytes>)
      .SetMethod("getURL", &DownloadItem::GetURL)
      .SetMethod("getMimeType", &DownloadItem::GetDetail<&Details::mime_type>)
      .SetMethod("hasUserGesture", &DownloadItem::HasUserGesture)
      .SetMethod("getFilename", &DownloadItem::GetFilename)
      .SetMethod("getContentDisposition",
                 &DownloadItem::GetDetail<&Details::content_disposition>)
      .SetMethod("setSavePath", &DownloadItem::SetSavePath);
}

fenk::Handle<DownloadItem> DownloadItem::Create(
    v8::Isolate* isolate, engine::DownloadItem& download) {
  const auto handle = WrapHook<DownloadItem>::CreateHandle(
      isolate, std::make_unique<DownloadItem>(download));
  // The wrap function may have destroyed it.
  if (DownloadItem* item = handle.get(); item && item->download_) {
    item->self_.Reset(isolate, handle.ToV8());
  }
  return handle;
}

DownloadItem::DownloadItem(engine::DownloadItem& download)
    : download_(&download) {
  download.observers().AddObserver(this);
}

DownloadItem::~DownloadItem() { Detach(); }

std::string DownloadItem::GetURL() const {
  return download_ ? download_->details().url.spec() : "";
}

std::string DownloadItem::GetFilename() const {
  if (!download_) return "";
  const Details& details = download_->details();
  return net::GenerateFileName(details.url, details.content_disposition,
                               details.suggested_name);
}

void DownloadItem::SetSavePath(const std::filesystem::path& path) {
  if (download_)
    download_->EmplaceUserData<UlvoDownloadManagerDelegate::SavePathData>(path);
}

void DownloadItem::OnDownloadUpdated(engine::DownloadItem& download) {
  if (download.IsDone()) {
    Emit("done", std::string(GetStateName(download.state())));
  } else {
    Emit("updated");
  }
}

void DownloadItem::OnDownloadDestroyed(engine::DownloadItem& download) {
  Detach();
}

void DownloadItem::Detach() {
  if (!download_) return;
  download_->observers().RemoveObserver(this);
  download_ = nullptr;
  self_.Reset();
}

}  // namespace ulvo::api

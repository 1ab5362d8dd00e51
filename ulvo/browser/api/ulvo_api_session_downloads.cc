// The download folder of a session, and the announcement of its downloads.

#include "ulvo/browser/api/ulvo_api_download_item.h"
#include "ulvo/browser/api/ulvo_api_session.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/pref_names.h"

namespace ulvo::api {
namespace {

// What a page saves of itself, which is not announced.
bool IsPageSave(const std::string& mime_type) {
  return mime_type == "multipart/related" || mime_type == "text/html";
}

}  // namespace

void Session::SetDownloadPath(const std::filesystem::path& path) {
  browser_context_->prefs().SetFilePath(prefs::kDownloadDefaultDirectory, path);
}

void Session::OnDownloadCreated(engine::DownloadManager& manager,
                                engine::DownloadItem& item) {
  if (IsPageSave(item.details().mime_type)) return;
  v8::Isolate* const isolate = this->isolate();
  if (!isolate) return;
  fenk::Locker locker(isolate);
  if (GetWrapper().IsEmpty()) return;
  v8::Context::Scope scope(GetWrapper()->GetCreationContextChecked());
  const auto download = DownloadItem::Create(isolate, item);
  // A download of no page, or of one that has gone, comes with null.
  v8::Local<v8::Value> page = v8::Null(isolate);
  if (engine::Page* started_by = item.page()) {
    page = WebContents::CreateFrom(isolate, *started_by).ToV8();
  }
  const auto item_alive = item.GetWeakPtr();
  if (Emit("will-download", download, page) && item_alive) {
    manager.Remove(item);
  }
}

}  // namespace ulvo::api

// The script object of a download. The session makes one for each download
// that it announces. While the download exists, it keeps its script object
// alive; afterwards its methods do nothing and its getters answer empty values.

#pragma once

#include <filesystem>

#include "platform/engine/download_item.h"
#include "ulvo/browser/api/trackable_object.h"

namespace ulvo::api {

class DownloadItem : public TrackableObject<DownloadItem>,
                     private engine::DownloadItem::Observer {
 public:
  static constexpr char kClassName[] = "DownloadItem";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<DownloadItem> builder);

  static fenk::Handle<DownloadItem> Create(v8::Isolate* isolate,
                                           engine::DownloadItem& download);

  explicit DownloadItem(engine::DownloadItem& download);
  ~DownloadItem() override;

 private:
  // Calls a method of the download; once that is gone, answers 0, false or "".
  template <auto kMethod>
  auto CallDownload() const {
    using Result = decltype((download_->*kMethod)());
    return download_ ? (download_->*kMethod)() : std::decay_t<Result>();
  }
  template <auto kField>
  auto GetDetail() const {
    return download_ ? download_->details().*kField
                     : std::decay_t<decltype(download_->details().*kField)>();
  }
  std::string GetURL() const;
  std::string GetFilename() const;
  // WebKit does not say what started a download.
  bool HasUserGesture() const { return false; }
  void SetSavePath(const std::filesystem::path& path);

  // engine::DownloadItem::Observer:
  void OnDownloadUpdated(engine::DownloadItem& download) override;
  void OnDownloadDestroyed(engine::DownloadItem& download) override;

  void Detach();

  engine::DownloadItem* download_;
  // The script object, held while the download exists.
  v8::Global<v8::Object> self_;
};

}  // namespace ulvo::api

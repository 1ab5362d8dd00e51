#include "platform/engine/internal/download_item_impl.h"

#include <stdlib.h>
#include <unistd.h>

#include "platform/base/logging.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/page.h"

namespace engine {
namespace {

constexpr char kIntermediateSuffix[] = ".part";

// A new empty file in the target's folder, named after the target.
std::optional<std::filesystem::path> CreateIntermediateFile(
    const std::filesystem::path& target) {
  std::string name = target.filename().native();
  // Room for the rest of the name, within the limit of 255 bytes.
  if (name.size() > 200) name = "download";
  std::string pattern = (target.parent_path() / ('.' + name)).native() +
                        ".XXXXXX" + kIntermediateSuffix;
  const int fd = mkstemps(pattern.data(), sizeof kIntermediateSuffix - 1);
  if (fd < 0) {
    PLOG(ERROR) << "Cannot write a download beside " << target;
    return std::nullopt;
  }
  close(fd);
  return pattern;
}

std::string GetHeader(WebKitURIResponse* response, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* value =
      headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? value : "";
}

}  // namespace

void DownloadItem::Impl::Start(Page& page, WebKitDownload* download) {
  DownloadManager& manager = page.browser_context().GetDownloadManager();
  DownloadManagerDelegate* const delegate = manager.delegate();
  if (!delegate) return webkit_download_cancel(download);
  std::unique_ptr<Impl> impl(
      new Impl(manager, WEBKIT_DOWNLOAD(g_object_ref(download))));
  Impl& followed = *impl;
  auto item = std::make_unique<DownloadItem>(delegate->GetNextId(), &page,
                                             std::move(impl));
  followed.Follow(*item);
  manager.Add(std::move(item));
}

DownloadItem::Impl::~Impl() {
  if (item_->IsDone()) return;
  // The item is going before its transfer has ended.
  signals_.DisconnectAll();
  webkit_download_cancel(download_.get());
  if (!intermediate_path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(intermediate_path_, ignored);
  }
}

void DownloadItem::Impl::Follow(DownloadItem& item) {
  item_ = &item;
  WebKitDownload* const download = download_.get();
  signals_.Connect(download, "decide-destination",
                   [this](const char* suggested_name) {
                     OnResponse(suggested_name);
                     return true;
                   });
  signals_.Connect(download, "received-data", [this](guint64) {
    if (item_->IsDone()) return;
    item_->Update(webkit_download_get_received_data_length(download_.get()),
                  State::kInProgress);
  });
  signals_.Connect(download, "failed",
                   [this](GError* error) { OnFailed(error); });
  signals_.Connect(download, "finished", [this] { OnFinished(); });
}

void DownloadItem::Impl::OnResponse(const char* suggested_name) {
  if (std::exchange(target_asked_, true) || item_->IsDone()) return;
  WebKitURIResponse* const response =
      webkit_download_get_response(download_.get());
  Details details{.suggested_name = suggested_name ? suggested_name : ""};
  if (response) {
    details.url = base::Url(webkit_uri_response_get_uri(response));
    const char* mime_type = webkit_uri_response_get_mime_type(response);
    details.mime_type = mime_type ? mime_type : "";
    details.content_disposition = GetHeader(response, "Content-Disposition");
    details.total_bytes = webkit_uri_response_get_content_length(response);
  } else {
    details.url = base::Url(webkit_uri_request_get_uri(
        webkit_download_get_request(download_.get())));
  }
  item_->SetDetails(std::move(details));
  manager_.Announce(
      *item_, [item = item_->GetWeakPtr(), answered = std::make_shared<bool>()](
                  const std::filesystem::path& target) {
        if (!item || item->IsDone() || std::exchange(*answered, true)) return;
        item->impl().SetTarget(target);
      });
}

void DownloadItem::Impl::SetTarget(const std::filesystem::path& target) {
  if (target.empty()) return Cancel();
  const auto intermediate = CreateIntermediateFile(target);
  if (!intermediate) {
    signals_.DisconnectAll();
    webkit_download_cancel(download_.get());
    return End(State::kInterrupted);
  }
  intermediate_path_ = *intermediate;
  item_->SetTargetPath(target);
  // Over the empty file that holds the name.
  webkit_download_set_allow_overwrite(download_.get(), true);
  const base::GCharPtr uri(
      g_filename_to_uri(intermediate_path_.c_str(), nullptr, nullptr));
  webkit_download_set_destination(download_.get(), uri.get());
}

void DownloadItem::Impl::SetPaused(bool paused) {
  if (!pauser_) {
    pauser_.emplace(manager_.browser_context().GetRequestContext(),
                    item_->details().url);
  }
  pauser_->SetPaused(paused);
}

void DownloadItem::Impl::Cancel() {
  signals_.DisconnectAll();
  webkit_download_cancel(download_.get());
  End(State::kCancelled);
}

void DownloadItem::Impl::OnFailed(GError* error) {
  if (item_->IsDone()) return;
  // Nobody has heard of it.
  if (!target_asked_) return manager_.Remove(*item_);
  const bool cancelled = g_error_matches(
      error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
  End(cancelled ? State::kCancelled : State::kInterrupted);
}

void DownloadItem::Impl::OnFinished() {
  if (item_->IsDone()) return;  // It has failed.
  std::error_code error;
  if (intermediate_path_.empty()) {
    error = std::make_error_code(std::errc::invalid_argument);
  } else {
    std::filesystem::rename(intermediate_path_, item_->target_path(), error);
  }
  if (error) {
    LOG(ERROR) << "Cannot save a download as " << item_->target_path() << ": "
               << error.message();
    return End(State::kInterrupted);
  }
  intermediate_path_.clear();
  item_->Update(webkit_download_get_received_data_length(download_.get()),
                State::kComplete);
}

void DownloadItem::Impl::End(State state) {
  if (!intermediate_path_.empty()) {
    std::error_code ignored;
    std::filesystem::remove(std::exchange(intermediate_path_, {}), ignored);
  }
  item_->Update(item_->received_bytes(), state);
}

}  // namespace engine

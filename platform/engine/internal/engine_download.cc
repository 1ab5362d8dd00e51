/*
 * Follows a WebKit download from its first signal to its end, and turns what WebKit reports into
 * updates of the item. The response gives the details to announce, the answer comes back through
 * SetTarget, and only then does WebKit get a destination. From there OnFinished or OnFailed ends
 * the item. Two flags steer this: one tells whether the item has been announced, the other whether
 * a cancellation is still waiting for WebKit.
 */
#include "platform/engine/internal/engine_download.h"

#include "platform/engine/browser_context.h"
#include "platform/engine/internal/job_download.h"
#include "platform/engine/page.h"

namespace engine {
namespace {

// A response that did not come over HTTP may have no headers, which reads the same as a missing
// header.
std::string GetHeader(WebKitURIResponse* response, const char* name) {
  SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response);
  const char* value =
      headers ? soup_message_headers_get_one(headers, name) : nullptr;
  return value ? value : "";
}

}  // namespace

void EngineDownload::Start(Page& page, WebKitDownload* download) {
  const base::Url url(
      webkit_uri_request_get_uri(webkit_download_get_request(download)));
  // Decided before there is an item or a signal handler, so nothing reports this cancellation as a
  // failed download.
  if (JobDownload::IsNeeded(page.browser_context(), url)) {
    webkit_download_cancel(download);
    return JobDownload::Start(page, url);
  }
  // The constructor is private, out of reach of std::make_unique. The added reference is for the
  // new object to own.
  std::unique_ptr<EngineDownload> impl(
      new EngineDownload(page.browser_context().GetDownloadManager(),
                         WEBKIT_DOWNLOAD(g_object_ref(download))));
  EngineDownload& followed = *impl;
  if (Add(page, std::move(impl))) {
    // Connected after Add, because the handlers use item().
    followed.Follow();
  } else {
    webkit_download_cancel(download);
  }
}

EngineDownload::~EngineDownload() {
  // The item is going before its transfer has ended.
  if (!item().IsDone()) {
    signals_.DisconnectAll();
    if (!cancelling_) webkit_download_cancel(download_.get());
  }
}

void EngineDownload::Follow() {
  WebKitDownload* const download = download_.get();
  signals_.Connect(download, "decide-destination",
                   [this](const char* suggested_name) {
                     OnResponse(suggested_name);
                     // Tells WebKit that the destination will come later, as the target may be
                     // chosen long after this signal.
                     return true;
                   });
  signals_.Connect(download, "received-data", [this](guint64) {
    // Late data must not put an ended item back in progress.
    if (item().IsDone() || cancelling_) return;
    item().Update(webkit_download_get_received_data_length(download_.get()),
                  State::kInProgress);
  });
  signals_.Connect(download, "failed",
                   [this](GError* error) { OnFailed(error); });
  signals_.Connect(download, "finished", [this] { OnFinished(); });
}

void EngineDownload::OnResponse(const char* suggested_name) {
  // The details are taken and announced once, however often WebKit asks.
  if (std::exchange(announced_, true) || item().IsDone()) return;
  WebKitURIResponse* const response =
      webkit_download_get_response(download_.get());
  DownloadItem::Details details{.suggested_name =
                                    suggested_name ? suggested_name : ""};
  if (response) {
    details.url = base::Url(webkit_uri_response_get_uri(response));
    const char* mime_type = webkit_uri_response_get_mime_type(response);
    details.mime_type = mime_type ? mime_type : "";
    details.content_disposition = GetHeader(response, "Content-Disposition");
    details.total_bytes = webkit_uri_response_get_content_length(response);
  } else {
    // Without a response, the address that was asked for has to do.
    details.url = base::Url(webkit_uri_request_get_uri(
        webkit_download_get_request(download_.get())));
  }
  // Must come before Announce, whose observers may read the details.
  item().SetDetails(std::move(details));
  Announce();
}

void EngineDownload::SetTarget(const std::filesystem::path& target) {
  if (target.empty()) return Cancel();
  // The descriptor is closed at once: the file just reserves the name, and WebKit writes by path.
  if (!CreateIntermediateFile(target).is_valid()) {
    // Disconnected first, or the failure that follows the cancellation could end the item as
    // cancelled instead of interrupted.
    signals_.DisconnectAll();
    webkit_download_cancel(download_.get());
    return End(State::kInterrupted);
  }
  // Over the empty file that holds the name.
  webkit_download_set_allow_overwrite(download_.get(), true);
  const base::GCharPtr uri(
      g_filename_to_uri(intermediate_path().c_str(), nullptr, nullptr));
  webkit_download_set_destination(download_.get(), uri.get());
}

void EngineDownload::SetPaused(bool paused) {
  // Made at the first call and then kept, so that pausing and resuming act through the same
  // pauser.
  if (!pauser_) {
    pauser_.emplace(manager().browser_context().GetRequestContext(),
                    item().details().url);
  }
  pauser_->SetPaused(paused);
}

void EngineDownload::Cancel() {
  if (cancelling_) return;
  // Without a destination WebKit has written nothing, and reports nothing.
  if (intermediate_path().empty()) {
    signals_.DisconnectAll();
    webkit_download_cancel(download_.get());
    return End(State::kCancelled);
  }
  // WebKit's file may still be there; OnFailed ends the item once it is not.
  cancelling_ = true;
  // The flag is set before this call, so OnFailed sees it even if WebKit reports at once.
  webkit_download_cancel(download_.get());
}

void EngineDownload::OnFailed(GError* error) {
  if (item().IsDone()) return;
  // Nobody has heard of it.
  if (!announced_) return manager().Remove(item());
  // Our own cancellation counts as one whatever error WebKit gives for it.
  const bool cancelled =
      cancelling_ || g_error_matches(error, WEBKIT_DOWNLOAD_ERROR,
                                     WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER);
  End(cancelled ? State::kCancelled : State::kInterrupted);
}

void EngineDownload::OnFinished() {
  if (item().IsDone()) return;  // It has failed.
  // It ended before the cancellation reached it: the whole file goes.
  if (cancelling_) return End(State::kCancelled);
  // Takes the final length from WebKit, as the last update may have come before the last bytes.
  Finish(webkit_download_get_received_data_length(download_.get()));
}

}  // namespace engine

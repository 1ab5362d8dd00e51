/*
 * Feeds one WebKit request from a fetcher, with a short queue of body pieces between them. The
 * response is kept until the first piece arrives, then Respond gives WebKit the headers and a
 * stream whose reads come in as Pull. Either side may be first: a piece waits in the queue for a
 * read, or a read waits in task_ for a piece, and AnswerPull joins the two. At most one read waits
 * at a time.
 */
#include "platform/engine/internal/scheme_load.h"

#include "platform/engine/internal/net_error.h"
#include "platform/engine/internal/pull_stream.h"
#include "platform/net/content_security_exemptions.h"
#include "platform/net/internal/soup_headers.h"
#include "platform/net/mime_util.h"

namespace engine {
namespace {

// The body is left alone: asking WebKit for one that holds a Blob crashes.
net::RequestInfo Describe(WebKitURISchemeRequest* request) {
  net::RequestInfo info{
      .method = webkit_uri_scheme_request_get_http_method(request),
      .url = base::Url(webkit_uri_scheme_request_get_uri(request)),
  };
  net::SetRequestHeaders(webkit_uri_scheme_request_get_http_headers(request),
                         &info);
  if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request)) {
    info.page_id = webkit_web_view_get_page_id(view);
  }
  return info;
}

// Keeps `request` alive while WebKit, which may drop it, is being told.
base::GObjectPtr<void> Protect(WebKitURISchemeRequest* request) {
  return base::GObjectPtr<void>(g_object_ref(request));
}

}  // namespace

void SchemeLoad::Start(std::shared_ptr<net::URLRequestContext> context,
                       WebKitURISchemeRequest* request) {
  // The request owns the load from here on, and deletes it when the request is finalized. That is
  // why request_ is a bare pointer: a counted one would form a cycle and neither would ever go.
  g_object_set_data_full(
      G_OBJECT(request), "scheme-load",
      new SchemeLoad(std::move(context), request),
      [](gpointer load) { delete static_cast<SchemeLoad*>(load); });
}

SchemeLoad::SchemeLoad(std::shared_ptr<net::URLRequestContext> context,
                       WebKitURISchemeRequest* request)
    : request_(request),
      fetcher_(std::move(context), Describe(request), this) {}

void SchemeLoad::OnResponseStarted(net::ResponseInfo response) {
  response_ = std::move(response);
  fetcher_.Read();
}

void SchemeLoad::OnReadCompleted(std::string data) {
  // Reads one piece ahead, and only if the queue was empty, which keeps it to two pieces. An empty
  // piece is the end, so nothing is read after it.
  if (pieces_.empty() && !data.empty()) fetcher_.Read();
  pieces_.push_back(std::move(data));
  if (std::exchange(responded_, true)) return AnswerPull();
  Respond(*response_);
}

void SchemeLoad::OnFailed(int error) {
  error_ = error;
  // Once WebKit has its response, the error can only reach it through the stream. Pieces still
  // queued are delivered before it.
  if (responded_) return AnswerPull();
  const auto protector = Protect(request_);
  const base::CPtr<GError, g_error_free> failure(NewNetError(error));
  webkit_uri_scheme_request_finish_error(request_, failure.get());
}

void SchemeLoad::Respond(const net::ResponseInfo& response) {
  const auto body = NewPullStream(weak_factory_.Bind(&SchemeLoad::Pull));
  const base::GObjectPtr<WebKitURISchemeResponse> answer(
      webkit_uri_scheme_response_new(body.get(),
                                     response.content_length.value_or(-1)));
  std::string type = response.GetContentType();
  // Without a declared type the first piece decides, which gives for example "text/html;
  // charset=utf-8" if the response names a charset.
  if (type.empty()) {
    type = net::SniffMimeType(pieces_.front());
    if (!response.charset.empty()) type += "; charset=" + response.charset;
  }
  webkit_uri_scheme_response_set_content_type(answer.get(), type.c_str());
  webkit_uri_scheme_response_set_status(answer.get(), response.status,
                                        response.status_text.c_str());
  net::HttpHeaders headers = response.headers;
  if (WebKitWebView* view = webkit_uri_scheme_request_get_web_view(request_))
    net::ApplyContentSecurityExemptions(webkit_web_view_get_page_id(view),
                                        headers);
  // WebKit takes ownership of the headers, hence the release.
  webkit_uri_scheme_response_set_http_headers(
      answer.get(), net::ToSoupResponseHeaders(headers).release());

  const auto protector = Protect(request_);
  webkit_uri_scheme_request_finish_with_response(request_, answer.get());
}

void SchemeLoad::Pull(std::span<char> buffer, base::GObjectPtr<GTask> task) {
  buffer_ = buffer;
  task_ = std::move(task);
  if (!pieces_.empty() || error_) return AnswerPull();
  // A waiting read holds the request, so it must end when the load is stopped.
  cancellation_.Connect(
      g_task_get_cancellable(task_.get()), "cancelled", [this] {
        // Posted, so that AnswerPull does not disconnect this handler while it runs. The weak
        // pointer covers a load that is gone by then.
        base::TaskRunner::Current()->PostTask(
            weak_factory_.Bind(&SchemeLoad::OnFailed, net::ERR_ABORTED));
      });
}

void SchemeLoad::AnswerPull() {
  if (!task_) return;
  cancellation_.DisconnectAll();
  const auto task = std::move(task_);
  // Callers come here with a piece queued or an error set, so without a piece error_ has a value.
  if (pieces_.empty()) {
    return g_task_return_error(task.get(), NewNetError(*error_));
  }

  const std::string& piece = pieces_.front();
  // A piece of 10 bytes read through a buffer of 4 goes out as 4, 4 and 2 bytes, and is dropped
  // after the third read.
  const size_t count = piece.copy(buffer_.data(), buffer_.size(), offset_);
  offset_ += count;
  // The empty last piece gives a count of 0 and stays queued, so later reads see the end of the
  // stream too.
  if (count > 0 && offset_ == piece.size()) {
    pieces_.pop_front();
    offset_ = 0;
    // If the queue is now empty, the next read was already asked for when the dropped piece came
    // or moved to the front.
    if (!pieces_.empty() && !pieces_.front().empty()) fetcher_.Read();
  }
  g_task_return_int(task.get(), count);
}

}  // namespace engine

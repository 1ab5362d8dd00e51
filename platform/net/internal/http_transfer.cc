#include "platform/net/internal/http_transfer.h"

#include "platform/net/mime_util.h"
#include "platform/net/net_errors.h"
#include "platform/net/upload_stream.h"

namespace net {

HttpTransfer::HttpTransfer(const RequestInfo& request,
                           std::shared_ptr<ConnectionPool> pool)
    : Transfer(request, std::move(pool)) {
  SetOption(CURLOPT_URL, request.url.spec().c_str());
  SetOption(CURLOPT_BUFFERSIZE, 64L * 1024);
  SetOption(CURLOPT_WRITEDATA, this);
  SetOption(
      CURLOPT_WRITEFUNCTION,
      +[](char* data, size_t, size_t size, HttpTransfer* self) {
        return self->OnBody({data, size});
      });
  if (request.url.scheme() == "ftp") {
    // Only ever a download: libcurl would send any other method as a command.
    response().mime_type = GetMimeTypeFromFile(request.url.path());
    // A control connection taken over from the transfer before sometimes
    // never answered the next one, so each transfer has one of its own.
    SetOption(CURLOPT_FORBID_REUSE, 1L);
    return;
  }
  if (request.decode_content) SetOption(CURLOPT_ACCEPT_ENCODING, "");
  SetUpMethod();
  SetUpHeaders();
}

void HttpTransfer::SetUpMethod() {
  const std::string& method = request().method;
  const auto& upload = request().upload;
  SetOption(CURLOPT_CUSTOMREQUEST, method.c_str());
  SetOption(CURLOPT_NOBODY, long{method == "HEAD"});
  if (!upload && method != "POST" && method != "PUT") return;

  SetOption(CURLOPT_UPLOAD, 1L);
  SetOption(CURLOPT_INFILESIZE_LARGE, curl_off_t(upload ? *upload->size() : 0));
  SetOption(CURLOPT_READDATA, this);
  SetOption(
      CURLOPT_READFUNCTION,
      +[](char* buffer, size_t, size_t size, HttpTransfer* self) {
        return self->OnUploadWanted(buffer, size);
      });
  // For a second try, after a login or on a connection that had gone stale.
  SetOption(CURLOPT_SEEKDATA, upload.get());
  SetOption(
      CURLOPT_SEEKFUNCTION, +[](UploadStream* upload, curl_off_t, int) {
        return !upload || upload->Rewind() ? CURL_SEEKFUNC_OK
                                           : CURL_SEEKFUNC_FAIL;
      });
}

void HttpTransfer::SetUpHeaders() {
  // To libcurl "Name:" means no such field, and "Name;" an empty one.
  std::vector<std::string> lines = {"Expect:"};
  for (const auto& [name, value] : GetRequestHeaders()) {
    std::string line = name;
    line += value.empty() ? ";" : ": ";
    line += value;
    lines.push_back(std::move(line));
  }
  SetList(CURLOPT_HTTPHEADER, lines);
}

size_t HttpTransfer::OnBody(std::string_view data) {
  Announce();
  if (IsBufferFull()) {
    paused_ |= CURLPAUSE_RECV;
    return CURL_WRITEFUNC_PAUSE;
  }
  AddBody(data);
  return data.size();
}

size_t HttpTransfer::OnUploadWanted(char* buffer, size_t size) {
  const auto& upload = request().upload;
  if (!upload || upload->IsAtEnd()) return 0;
  const std::string data = upload->Take(
      size, weak_factory_.Bind(&HttpTransfer::Unpause, CURLPAUSE_SEND));
  if (!data.empty()) return data.copy(buffer, size);
  paused_ |= CURLPAUSE_SEND;
  return CURL_READFUNC_PAUSE;
}

void HttpTransfer::Resume() { Unpause(CURLPAUSE_RECV); }

void HttpTransfer::Unpause(int direction) {
  if (!(paused_ & direction)) return;
  paused_ &= ~direction;
  if (const CURLcode code = Curl().curl_easy_pause(handle(), paused_)) {
    OnDone(code);
  }
}

}  // namespace net

/*
 * Passes bodies to the renderer at the pace it sets. Open checks the URL and makes a Request, Read
 * gives that request room for more pieces, and Close drops it. What comes of the fetch goes out
 * under the request's id, and after the last message the Request has itself erased from requests_.
 * The schemes that Open accepts are those last sent to the renderer, which are sent again when the
 * set changes.
 */
#include "platform/engine/internal/media_requests.h"

#include <algorithm>

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/internal/scheme_handlers.h"
#include "platform/net/internal/soup_headers.h"
#include "platform/net/net_errors.h"
#include "platform/net/url_fetcher.h"

namespace engine {
namespace {

// A renderer that asks for more gets a failure, and the main process keeps
// no more than this many pieces of each body on their way. Both belong to the
// mechanism: they bound what a renderer can make the main process hold.
constexpr size_t kMaxRequests = 32;
constexpr int kMaxRoom = 8;

}  // namespace

class MediaRequests::Request final : private net::ResponseDelegate {
 public:
  Request(MediaRequests& owner, int id, net::RequestInfo info)
      : owner_(owner),
        id_(id),
        fetcher_(owner.context_.GetRequestContext(), std::move(info), this) {}

  void AddRoom(int pieces) {
    // With room for 6, another 5 gives 8 rather than 11. Room that comes before the response is
    // kept until reading can start.
    room_ = std::clamp(room_ + pieces, 0, kMaxRoom);
    MaybeRead();
  }

 private:
  // net::ResponseDelegate:
  void OnResponseStarted(net::ResponseInfo response) override {
    // -1 tells the renderer that a value is not known. A 206 with `bytes 100-199/1000` gives a
    // first byte of 100 and a total of 1000.
    int64_t first = -1;
    int64_t total = -1;
    goffset start, end, size;
    const auto headers = net::ToSoupResponseHeaders(response.headers);
    if (response.status == 206 && soup_message_headers_get_content_range(
                                      headers.get(), &start, &end, &size)) {
      first = start;
      total = size;
    }
    const int64_t length =
        response.content_length ? int64_t(*response.content_length) : -1;
    owner_.channel_.Send(RendererMsg_MediaResponse::Create(
        id_, response.status, first, total, length));
    // The renderer takes any other answer for a failure.
    if (response.status < 200 || response.status > 299) {
      // Close destroys this object, so nothing of it may be touched after the call, here or in the
      // methods below.
      return owner_.Close(id_);
    }
    started_ = true;
    MaybeRead();
  }

  void OnReadCompleted(std::string data) override {
    reading_ = false;
    const bool ended = data.empty();
    // The empty piece is sent on too, and tells the renderer that the body has ended.
    owner_.channel_.Send(RendererMsg_MediaData::Create(id_, data));
    if (ended) return owner_.Close(id_);
    MaybeRead();
  }

  void OnFailed(int error) override {
    owner_.channel_.Send(RendererMsg_MediaFailed::Create(id_, error));
    owner_.Close(id_);
  }

  void MaybeRead() {
    if (!started_ || reading_ || room_ == 0) return;
    reading_ = true;
    // Room is used up when a read is asked for, and the read that finds the end takes some as
    // well: a body of two pieces needs room for three.
    --room_;
    fetcher_.Read();
  }

  MediaRequests& owner_;
  const int id_;
  bool started_ = false;
  bool reading_ = false;
  int room_ = 0;
  // Declared last, so it is built when the fields above are ready for its callbacks, and destroyed
  // before them.
  net::URLFetcher fetcher_;
};

MediaRequests::MediaRequests(ipc::Channel& channel, BrowserContext& context,
                             uint64_t page_id)
    : channel_(channel), context_(context), page_id_(page_id) {
  context_.scheme_observers().AddObserver(this);
  SendSchemes();
}

MediaRequests::~MediaRequests() {
  context_.scheme_observers().RemoveObserver(this);
}

bool MediaRequests::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_OpenMedia::Dispatch(
             message, std::bind_front(&MediaRequests::Open, this)) ||
         RendererHostMsg_ReadMedia::Dispatch(
             message, std::bind_front(&MediaRequests::Read, this)) ||
         RendererHostMsg_CloseMedia::Dispatch(
             message, std::bind_front(&MediaRequests::Close, this));
}

void MediaRequests::OnSchemeAdded(const std::string& scheme) { SendSchemes(); }

void MediaRequests::SendSchemes() {
  std::set<std::string> schemes;
  // File URLs have a source of their own, which reads archives directly.
  for (const std::string& scheme : context_.GetSchemes()) {
    if (CanHaveSchemeHandler(scheme) && scheme != "file") {
      schemes.insert(scheme);
    }
  }
  // schemes_ starts out empty, so a context with nothing to claim causes no message at all.
  if (schemes == schemes_) return;
  schemes_ = std::move(schemes);
  channel_.Send(RendererMsg_MediaSchemes::Create(
      std::vector<std::string>(schemes_.begin(), schemes_.end())));
}

void MediaRequests::Open(int id, const std::string& url, uint64_t offset) {
  net::RequestInfo info{.url = base::Url(url), .page_id = page_id_};
  int error = net::OK;
  if (!info.url.is_valid() || !schemes_.contains(info.url.scheme())) {
    error = net::ERR_UNKNOWN_URL_SCHEME;
  } else if (requests_.size() >= kMaxRequests || requests_.contains(id)) {
    // A second request with an id in use is refused, and the first one keeps running.
    error = net::ERR_INSUFFICIENT_RESOURCES;
  }
  if (error != net::OK) {
    channel_.Send(RendererMsg_MediaFailed::Create(id, error));
    return;
  }
  // Offsets count the bytes as they are stored.
  info.headers.Set("Accept-Encoding", "identity");
  // An offset of 500 asks for `bytes=500-`, and an offset of 0 sends the header as well.
  info.headers.Set("Range", "bytes=" + std::to_string(offset) + "-");
  requests_.try_emplace(id, std::make_unique<Request>(*this, id, info));
}

void MediaRequests::Read(int id, int pieces) {
  const auto request = requests_.find(id);
  // The request may have ended while the message was on its way, so an unknown id is ignored;
  // erasing one in Close does nothing either.
  if (request != requests_.end()) request->second->AddRoom(pieces);
}

void MediaRequests::Close(int id) { requests_.erase(id); }

}  // namespace engine

/*
 * The work is spread over three threads. JobDownload keeps the state of the item on the UI thread
 * and posts orders to its Fetch, which runs the request on the IO thread and hands each piece to
 * the FILE thread to be written. The end of a write leads to the next read, so one piece at most
 * is on its way. Results return to the UI thread through a weak pointer, and those that find the
 * job gone are dropped. Nothing is read before SetTarget has supplied a file, even if the response
 * has come.
 */
#include "platform/engine/internal/job_download.h"

#include <unistd.h>

#include <algorithm>
#include <optional>

#include "platform/base/browser_threads.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/page.h"
#include "platform/net/url_request.h"
#include "platform/net/url_request_context.h"

namespace engine {
namespace {

// write() may take less than it is given: if it takes 4 bytes of 10, the next round offers the
// other 6. Empty data succeeds without a write, which OnReadCompleted relies on at the end of a
// body.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data.remove_prefix(written);
  }
  return true;
}

}  // namespace

// The request, on the IO thread. It reads the next piece only once the one
// before has been written, and while it is not paused.
class JobDownload::Fetch final : public std::enable_shared_from_this<Fetch>,
                                 private net::ResponseDelegate {
 public:
  explicit Fetch(base::WeakPtr<JobDownload> owner) : owner_(std::move(owner)) {}

  void Start(std::shared_ptr<net::URLRequestContext> context,
             const base::Url& url) {
    request_.emplace(std::move(context), net::RequestInfo{.url = url},
                     static_cast<net::ResponseDelegate*>(this));
  }
  void WriteTo(std::shared_ptr<base::ScopedFd> file) {
    file_ = std::move(file);
    ReadIfDue();
  }
  void SetPaused(bool paused) {
    paused_ = paused;
    ReadIfDue();
  }
  void Stop() {
    request_.reset();
    file_.reset();
  }

 private:
  template <typename Method, typename... Args>
  void Tell(Method method, Args... args) {
    // The weak pointer is looked at in the task, on the UI thread, where the job lives and dies.
    base::UiThread()->PostTask([owner = owner_, method, args...] {
      if (owner) std::invoke(method, *owner, args...);
    });
  }

  // Called after each change that may make a read due, so the file, the response and the end of a
  // pause can come in any order. busy_ stays set until the piece has been written, so resuming
  // during a write does not start a second read.
  void ReadIfDue() {
    if (request_ && file_ && has_response_ && !paused_ && !busy_) {
      busy_ = true;
      request_->Read();
    }
  }

  // net::ResponseDelegate:
  void OnResponseStarted(net::ResponseInfo response) override {
    has_response_ = true;
    Tell(&JobDownload::OnResponse,
         DownloadItem::Details{
             .url = request_->info().url,
             .mime_type = response.mime_type,
             .content_disposition =
                 response.headers.Get("Content-Disposition").value_or(""),
             .total_bytes = response.content_length.value_or(0)});
    ReadIfDue();
  }

  void OnReadCompleted(std::string data) override {
    received_bytes_ += data.size();
    // The FILE thread keeps the order, so the end comes after the last piece.
    base::FileThread()->PostTask([self = shared_from_this(), file = file_,
                                  data = std::move(data),
                                  received = received_bytes_] {
      const bool ok = WriteAll(file->get(), data);
      // An empty piece is the end of the body, and `ok` is then true. Neither the end nor a failed
      // write clears busy_, so no read follows them.
      if (!ok || data.empty()) {
        self->Tell(&JobDownload::OnEnded, ok, received);
        return;
      }
      self->Tell(&JobDownload::OnProgress, received);
      base::IoThread()->PostTask([self] {
        self->busy_ = false;
        self->ReadIfDue();
      });
    });
  }

  void OnFailed(int error) override {
    request_.reset();
    Tell(&JobDownload::OnEnded, false, received_bytes_);
  }

  const base::WeakPtr<JobDownload> owner_;
  std::optional<net::URLRequest> request_;
  std::shared_ptr<base::ScopedFd> file_;
  bool has_response_ = false;
  bool paused_ = false;
  bool busy_ = false;
  uint64_t received_bytes_ = 0;
};

bool JobDownload::IsNeeded(BrowserContext& context, const base::Url& url) {
  constexpr std::string_view kReachedByEngine[] = {"http", "https", "blob",
                                                   "data"};
  // A scheme `foo` that GetSchemes() lists gives true; `https` gives false whether it is listed or
  // not.
  return context.GetSchemes().contains(url.scheme()) &&
         !std::ranges::count(kReachedByEngine, url.scheme());
}

void JobDownload::Start(Page& page, const base::Url& url) {
  std::unique_ptr<JobDownload> impl(
      new JobDownload(page.browser_context().GetDownloadManager()));
  JobDownload& job = *impl;
  // Add takes ownership, so `job` is used only once it has answered true.
  if (!Add(page, std::move(impl))) return;
  job.fetch_ = base::MakeSharedOn<Fetch>(base::IoThread(),
                                         job.weak_factory_.GetWeakPtr());
  base::IoThread()->PostTask(
      [fetch = job.fetch_, context = page.browser_context().GetRequestContext(),
       url] { fetch->Start(context, url); });
}

JobDownload::~JobDownload() { StopFetch(); }

void JobDownload::OnResponse(DownloadItem::Details details) {
  // A cancelled job can still get results that were posted before its fetch stopped; the weak
  // pointer guards only against a destroyed one.
  if (item().IsDone()) return;
  item().SetDetails(std::move(details));
  Announce();
}

void JobDownload::SetTarget(const std::filesystem::path& target) {
  if (target.empty()) return Cancel();
  // Shared with the write tasks, so the descriptor stays open for a write in progress when Stop
  // lets go of it.
  auto file = std::make_shared<base::ScopedFd>(CreateIntermediateFile(target));
  if (!file->is_valid()) {
    StopFetch();
    return End(State::kInterrupted);
  }
  base::IoThread()->PostTask(
      [fetch = fetch_, file = std::move(file)] { fetch->WriteTo(file); });
}

void JobDownload::SetPaused(bool paused) {
  if (!fetch_) return;
  base::IoThread()->PostTask(
      [fetch = fetch_, paused] { fetch->SetPaused(paused); });
}

void JobDownload::Cancel() {
  StopFetch();
  End(State::kCancelled);
}

void JobDownload::OnProgress(uint64_t received_bytes) {
  if (!item().IsDone()) item().Update(received_bytes, State::kInProgress);
}

void JobDownload::OnEnded(bool complete, uint64_t received_bytes) {
  if (item().IsDone()) return;
  // Without a fetch, a later SetPaused or the destructor posts nothing.
  fetch_.reset();
  if (complete) {
    Finish(received_bytes);
  } else {
    End(State::kInterrupted);
  }
}

void JobDownload::StopFetch() {
  if (!fetch_) return;
  // The move leaves fetch_ null, so a Cancel followed by the destructor stops the fetch once. The
  // request is dropped on the IO thread, where it was made.
  base::IoThread()->PostTask([fetch = std::move(fetch_)] { fetch->Stop(); });
}

}  // namespace engine

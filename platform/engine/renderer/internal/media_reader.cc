#include "platform/engine/renderer/internal/media_reader.h"

#include <algorithm>
#include <map>

#include "platform/base/task_runner.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/net/net_errors.h"

namespace engine {
namespace {

// Pieces asked for ahead of the reads: the main process sends no more.
constexpr size_t kWindow = 4;
// The bytes from the start that are kept for a seek back.
constexpr size_t kMaxKept = 32 << 20;
// A seek ahead by no more than this reads on rather than asking again.
constexpr uint64_t kMaxSkip = 1 << 20;

struct Router {
  ipc::Channel* channel = nullptr;
  std::shared_ptr<base::TaskRunner> main;
  std::mutex mutex;
  int last_id = 0;
};

Router& GetRouter() {
  static Router* const router = new Router;
  return *router;
}

// From any thread: the channel lives on the main thread.
void Send(ipc::Message message) {
  GetRouter().main->PostTask([message = std::move(message)]() mutable {
    GetRouter().channel->Send(std::move(message));
  });
}

}  // namespace

// What both threads see, under `mutex`. The main thread reaches it through
// the number of its current request.
struct MediaReader::Shared : std::enable_shared_from_this<Shared> {
  explicit Shared(std::string url) : url(std::move(url)) {}

  static std::map<int, std::weak_ptr<Shared>>& ByRequest() {
    static auto* const readers = new std::map<int, std::weak_ptr<Shared>>;
    return *readers;
  }

  void Open(uint64_t offset) {
    Close();
    {
      std::lock_guard lock(GetRouter().mutex);
      request = ++GetRouter().last_id;
      ByRequest()[request] = weak_from_this();
    }
    asked_offset = offset;
    responded = false;
    ended = false;
    pieces.clear();
    taken = 0;
    in_flight = kWindow;
    Send(RendererHostMsg_OpenMedia::Create(request, url, offset));
    Send(RendererHostMsg_ReadMedia::Create(request, kWindow));
  }

  void Close() {
    if (!request) return;
    {
      std::lock_guard lock(GetRouter().mutex);
      ByRequest().erase(request);
    }
    Send(RendererHostMsg_CloseMedia::Create(request));
    request = 0;
  }

  // Whether the current request brings the byte at `offset` soon.
  bool Reaches(uint64_t offset) const {
    if (!request) return false;
    const uint64_t start = responded ? position : asked_offset;
    if (start > offset) return false;
    if (responded && ended && pieces.empty()) return start == offset;
    return ranges_ignored || offset - start <= kMaxSkip;
  }

  // Moves past `count` bytes of the first piece, keeping those that follow
  // the bytes that are kept.
  void Take(size_t count) {
    const std::string& piece = pieces.front();
    if (keeping && position <= kept.size() && position + count > kept.size()) {
      const size_t known = kept.size() - position;
      if (position + count > kMaxKept) {
        keeping = false;
        std::string().swap(kept);
      } else {
        kept.append(piece, taken + known, count - known);
      }
    }
    position += count;
    taken += count;
    if (taken < piece.size()) return;
    pieces.pop_front();
    taken = 0;
    AskForMore();
  }

  void AskForMore() {
    if (ended || in_flight + pieces.size() >= kWindow) return;
    const int count = kWindow - in_flight - pieces.size();
    in_flight += count;
    Send(RendererHostMsg_ReadMedia::Create(request, count));
  }

  void OnResponse(int status, int64_t first, int64_t total, int64_t length) {
    if (status < 200 || status > 299) {
      error = "The response has status " + std::to_string(status);
    } else if (status == 206 && first >= 0) {
      position = first;
      if (total >= 0) {
        size = total;
      } else if (length >= 0) {
        size = first + length;
      }
    } else if (asked_offset == 0) {
      position = 0;
      if (length >= 0) size = length;
    } else if (size && length >= 0 &&
               uint64_t(length) == *size - asked_offset) {
      // A job that applies the range, though its status says otherwise.
      position = asked_offset;
    } else {
      position = 0;
      ranges_ignored = true;
      if (length >= 0) size = length;
    }
    responded = true;
  }

  void OnData(std::string data) {
    in_flight = in_flight > 0 ? in_flight - 1 : 0;
    if (!data.empty()) return pieces.push_back(std::move(data));
    ended = true;
    if (!size) {
      uint64_t end = position - taken;
      for (const std::string& piece : pieces) end += piece.size();
      size = end;
    }
  }

  const std::string url;
  std::mutex mutex;
  std::condition_variable changed;

  // The current request: its number, 0 for none, and what has come of it.
  int request = 0;
  uint64_t asked_offset = 0;
  bool responded = false;
  bool ended = false;
  // The offset of the next byte to read; it is the first byte of `pieces`,
  // of which `taken` have been read.
  uint64_t position = 0;
  std::deque<std::string> pieces;
  size_t taken = 0;
  size_t in_flight = 0;

  std::optional<uint64_t> size;
  bool ranges_ignored = false;
  std::string kept;
  bool keeping = true;
  std::optional<std::string> error;
  bool flushing = false;
};

void MediaReader::Initialize(ipc::Channel& channel) {
  GetRouter().channel = &channel;
  GetRouter().main = base::TaskRunner::Current();
}

bool MediaReader::OnMessage(const ipc::Message& message) {
  const auto with = [](int request, const auto& change) {
    std::shared_ptr<Shared> shared;
    {
      std::lock_guard lock(GetRouter().mutex);
      const auto found = Shared::ByRequest().find(request);
      if (found != Shared::ByRequest().end()) shared = found->second.lock();
    }
    if (!shared) return;
    std::lock_guard lock(shared->mutex);
    if (shared->request != request) return;
    change(*shared);
    shared->changed.notify_all();
  };
  return RendererMsg_MediaResponse::Dispatch(
             message,
             [&](int request, int status, int64_t first, int64_t total,
                 int64_t length) {
               with(request, [&](Shared& shared) {
                 shared.OnResponse(status, first, total, length);
               });
             }) ||
         RendererMsg_MediaData::Dispatch(message,
                                         [&](int request, std::string data) {
                                           with(request, [&](Shared& shared) {
                                             shared.OnData(std::move(data));
                                           });
                                         }) ||
         RendererMsg_MediaFailed::Dispatch(
             message, [&](int request, int error) {
               with(request, [&](Shared& shared) {
                 shared.error = net::ErrorToString(error);
               });
             });
}

MediaReader::MediaReader(std::string url)
    : shared_(std::make_shared<Shared>(std::move(url))) {
  std::lock_guard lock(shared_->mutex);
  shared_->Open(0);
}

MediaReader::~MediaReader() {
  std::lock_guard lock(shared_->mutex);
  shared_->Close();
}

MediaReader::Result MediaReader::Read(uint64_t offset, std::span<char> buffer,
                                      size_t* count) {
  *count = 0;
  Shared& shared = *shared_;
  std::unique_lock lock(shared.mutex);
  // The answers come on the main thread, which must not wait for them.
  if (GetRouter().main->RunsTasksOnCurrentThread()) {
    shared.error = "Media is not read on the page's thread";
  }
  while (true) {
    if (shared.flushing) return Result::kFlushing;
    if (shared.error) return Result::kFailed;
    if (shared.size && offset >= *shared.size) return Result::kEnd;
    if (offset < shared.kept.size()) {
      *count = shared.kept.copy(buffer.data(), buffer.size(), offset);
      return Result::kOk;
    }
    if (!shared.Reaches(offset)) shared.Open(offset);
    if (shared.responded) {
      while (shared.position < offset && !shared.pieces.empty()) {
        shared.Take(
            std::min<uint64_t>(offset - shared.position,
                               shared.pieces.front().size() - shared.taken));
      }
      while (shared.position == offset && !shared.pieces.empty() &&
             *count < buffer.size()) {
        const size_t piece = shared.pieces.front().copy(
            buffer.data() + *count, buffer.size() - *count, shared.taken);
        *count += piece;
        offset += piece;
        shared.Take(piece);
      }
      if (*count > 0) return Result::kOk;
      if (shared.ended && shared.pieces.empty() && shared.position == offset)
        return Result::kEnd;
    }
    shared.changed.wait(lock);
  }
}

void MediaReader::SetFlushing(bool flushing) {
  std::lock_guard lock(shared_->mutex);
  shared_->flushing = flushing;
  shared_->changed.notify_all();
}

std::optional<uint64_t> MediaReader::GetSize() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->size;
}

std::string MediaReader::GetError() const {
  std::lock_guard lock(shared_->mutex);
  return shared_->error.value_or("");
}

}  // namespace engine

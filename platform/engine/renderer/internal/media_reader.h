// Reads the body of one URL for the media player through the main process,
// which runs the request through the page's job factory, from any offset on.
// A seek asks for a range; a body that comes whole instead is read through to
// the offset, and its start is kept in memory within a limit, so that going
// back costs no new request.
//
// The player's threads read, and block while they wait; the answers come on
// the renderer's main thread, which must never wait here. The source element
// that owns a reader may stop its reads at any time.

#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/ipc/channel.h"

namespace engine {

class MediaReader {
 public:
  enum class Result { kOk, kEnd, kFlushing, kFailed };

  // Main thread, once, before any reader exists.
  static void Initialize(ipc::Channel& channel);
  // Main thread. Answers whether the message is one of a reader's.
  static bool OnMessage(const ipc::Message& message);

  // Starts to read from the first byte.
  explicit MediaReader(std::string url);
  MediaReader(const MediaReader&) = delete;
  ~MediaReader();

  // Fills as much of `buffer` from `offset` on as has come, waiting for at
  // least one byte, and counts that in `count`.
  Result Read(uint64_t offset, std::span<char> buffer, size_t* count);
  // Makes every Read answer kFlushing at once, until it is turned off.
  void SetFlushing(bool flushing);

  std::optional<uint64_t> GetSize() const;
  // What made a read fail.
  std::string GetError() const;

 private:
  struct Shared;
  class Request;

  const std::shared_ptr<Shared> shared_;
};

}  // namespace engine

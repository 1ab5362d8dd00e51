// The bytes that a request sends after its head: a body, or all that a page
// writes to a WebSocket. They arrive while the request runs. IO thread.

#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace net {

class UploadStream {
 public:
  virtual ~UploadStream() = default;

  // None for a WebSocket.
  virtual std::optional<uint64_t> size() const = 0;
  virtual bool IsAtEnd() const = 0;

  // Takes up to `max` of the bytes that have arrived. If there are none, the
  // answer is empty and `on_more` runs once there are.
  virtual std::string Take(size_t max, std::function<void()> on_more) = 0;
  // Starts over. False if too much has been taken for that.
  virtual bool Rewind() = 0;
};

}  // namespace net

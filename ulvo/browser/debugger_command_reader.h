// Cuts what a debugger client sends into its commands, each after a header
// that ends with its Content-Length and an empty line. Knows nothing of sockets
// or threads; NodeDebugger holds one for its client.

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ulvo {

class DebuggerCommandReader {
 public:
  // A header longer than this, or a body larger, is malformed.
  static constexpr size_t kMaxHeaderSize = 64;
  static constexpr int64_t kMaxCommandSize = 64 << 20;

  enum class Status { kCommand, kNeedMore, kMalformed };

  void Append(std::string_view data) { buffer_.append(data); }

  // Takes the next whole command into `command`. After kMalformed the reader
  // stays malformed until Clear.
  Status Next(std::string* command);

  // Forgets whatever had arrived.
  void Clear();

 private:
  std::string buffer_;
  int64_t content_length_ = -1;
  bool malformed_ = false;
};

}  // namespace ulvo

#include "ulvo/browser/debugger_command_reader.h"

#include <charconv>

namespace ulvo {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
// Where a client's header has the length, after "Content-Length: ".
constexpr size_t kLengthOffset = 16;

}  // namespace

DebuggerCommandReader::Status DebuggerCommandReader::Next(
    std::string* command) {
  if (malformed_) return Status::kMalformed;
  if (content_length_ < 0) {
    const size_t end = buffer_.find(kHeaderEnd);
    if (end == std::string::npos) {
      if (buffer_.size() <= kMaxHeaderSize) return Status::kNeedMore;
      malformed_ = true;
      return Status::kMalformed;
    }
    // Only the length is read: the client has put its name before it.
    int64_t length = -1;
    const char* const first = buffer_.data() + kLengthOffset;
    const char* const last = buffer_.data() + end;
    if (end < kLengthOffset || end > kMaxHeaderSize ||
        std::from_chars(first, last, length).ptr != last || length < 0 ||
        length > kMaxCommandSize) {
      malformed_ = true;
      return Status::kMalformed;
    }
    content_length_ = length;
    buffer_.erase(0, end + kHeaderEnd.size());
  }
  if (buffer_.size() < size_t(content_length_)) return Status::kNeedMore;
  command->assign(buffer_, 0, content_length_);
  buffer_.erase(0, content_length_);
  content_length_ = -1;
  return Status::kCommand;
}

void DebuggerCommandReader::Clear() {
  buffer_.clear();
  content_length_ = -1;
  malformed_ = false;
}

}  // namespace ulvo

#include "platform/net/gateway/internal/socket_upload.h"

namespace net {
namespace {

constexpr size_t kMaxKept = 4 * 1024 * 1024;

}  // namespace

void SocketUpload::OnSocketChanged() {
  if (discarding_) {
    TakeFromSocket(SIZE_MAX);
  } else if (on_more_ && !socket_->input().empty()) {
    std::exchange(on_more_, nullptr)();
  }
}

std::string SocketUpload::Take(size_t max, std::function<void()> on_more) {
  std::string data;
  if (position_ < kept_.size()) {
    data = kept_.substr(position_, max);
  } else if (socket_ && !discarding_) {
    data = TakeFromSocket(max);
    if (size_ && position_ + data.size() <= kMaxKept) kept_ += data;
  }
  position_ += data.size();
  if (data.empty()) on_more_ = std::move(on_more);
  return data;
}

bool SocketUpload::Rewind() {
  if (position_ > kept_.size()) return false;
  position_ = 0;
  return true;
}

std::string SocketUpload::TakeFromSocket(size_t max) {
  std::string data = socket_->TakeInput(std::min<uint64_t>(max, unread_));
  unread_ -= data.size();
  return data;
}

}  // namespace net

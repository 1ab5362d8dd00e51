// The body of a request, read off the engine's socket as it is wanted.

#pragma once

#include "platform/net/gateway/internal/buffered_socket.h"
#include "platform/net/upload_stream.h"

namespace net {

class SocketUpload : public UploadStream {
 public:
  SocketUpload(BufferedSocket& socket, std::optional<uint64_t> size)
      : socket_(&socket), size_(size), unread_(size.value_or(UINT64_MAX)) {}

  // Wakes the reader if there is input, or drops that input after Discard.
  void OnSocketChanged();
  // Nobody will read the rest, but the engine listens only once it is sent.
  void Discard() { discarding_ = true; }
  // From then on nothing more arrives.
  void Detach() { socket_ = nullptr; }

  bool is_untouched() const { return unread_ == size_; }
  bool is_off_socket() const { return unread_ == 0; }

  // UploadStream:
  std::optional<uint64_t> size() const override { return size_; }
  bool IsAtEnd() const override { return position_ == size_; }
  std::string Take(size_t max, std::function<void()> on_more) override;
  bool Rewind() override;

 private:
  std::string TakeFromSocket(size_t max);

  BufferedSocket* socket_;
  const std::optional<uint64_t> size_;
  uint64_t unread_;
  uint64_t position_ = 0;
  // All that was taken, for as long as that is little enough to keep.
  std::string kept_;
  bool discarding_ = false;
  std::function<void()> on_more_;
};

}  // namespace net

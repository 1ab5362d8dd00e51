// A file that a page plays audio or video from, read through the product
// rather than by the media player, which would open the path itself. Made and
// read on a thread of the player's, one at a time.

#pragma once

#include <cstdint>
#include <span>

namespace engine {

class MediaFile {
 public:
  virtual ~MediaFile() = default;

  virtual uint64_t GetSize() const = 0;
  // Fills as much of `buffer` as the file holds from `offset` on, and answers
  // how much that is, or -1 on a failure.
  virtual int64_t Read(uint64_t offset, std::span<char> buffer) = 0;
};

}  // namespace engine

// Memory that a renderer makes and maps, under a name that the plug-in process
// opens once and removes. Renderer main thread.

#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace plugin {

class SharedBuffer {
 public:
  // Null if the memory cannot be had.
  static std::unique_ptr<SharedBuffer> Create(size_t size);
  SharedBuffer(const SharedBuffer&) = delete;
  ~SharedBuffer();

  const std::string& name() const { return name_; }
  void* memory() const { return memory_; }
  size_t size() const { return size_; }

 private:
  SharedBuffer(std::string name, void* memory, size_t size)
      : name_(std::move(name)), memory_(memory), size_(size) {}

  const std::string name_;
  void* const memory_;
  const size_t size_;
};

}  // namespace plugin

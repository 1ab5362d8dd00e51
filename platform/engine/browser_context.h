// A unit of browsing state: the cookies, cache and storage that its pages
// share. It is shared by whoever uses it, its pages included, on the UI thread.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/user_data.h"

namespace engine {

class BrowserContext : public base::SupportsUserData,
                       public std::enable_shared_from_this<BrowserContext> {
 public:
  class Impl;

  virtual ~BrowserContext();

  const std::filesystem::path& GetPath() const { return path_; }
  // Such a context keeps nothing on disk.
  bool IsOffTheRecord() const { return in_memory_; }

  // For the platform layer.
  Impl& impl();

 protected:
  BrowserContext(std::filesystem::path path, bool in_memory);

 private:
  const std::filesystem::path path_;
  const bool in_memory_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

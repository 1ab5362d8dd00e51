// A unit of browsing state: the cookies, cache and storage that its pages
// share. It is shared by whoever uses it, its pages included, on the UI thread.

#pragma once

#include <filesystem>
#include <memory>

#include "platform/base/user_data.h"
#include "platform/engine/permission_manager.h"

namespace engine {

class BrowserContext : public base::SupportsUserData,
                       public std::enable_shared_from_this<BrowserContext> {
 public:
  class Impl;

  virtual ~BrowserContext();

  const std::filesystem::path& GetPath() const { return path_; }
  // Such a context keeps nothing on disk.
  bool IsOffTheRecord() const { return in_memory_; }

  virtual const PermissionManager& GetPermissionManager() const = 0;
  // Whether an origin may fill the disk, with nothing evicted to make room.
  virtual bool IsStorageUnlimited() const = 0;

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

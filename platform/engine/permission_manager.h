// Decides what the pages of a browser context may use. UI thread only.
//
// The engine's interface (engine::PermissionManager).
// quellmark/browser/permission_manager.h is the shell's, which allows
// everything.

#pragma once

#include <string_view>

namespace engine {

class PermissionManager {
 public:
  virtual ~PermissionManager() = default;

  // Answers both a request and a query. `permission` is a name of the
  // Permissions API, such as "geolocation".
  virtual bool IsGranted(std::string_view permission) const = 0;
};

}  // namespace engine

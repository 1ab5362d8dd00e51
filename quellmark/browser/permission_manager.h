// An application's pages get every permission, and the user is never asked.
//
// The shell's; platform/engine/permission_manager.h is the engine's interface
// (engine::PermissionManager) that it implements.

#pragma once

#include "platform/engine/permission_manager.h"

namespace quellmark {

class PermissionManager : public engine::PermissionManager {
 public:
  // engine::PermissionManager:
  bool IsGranted(std::string_view permission) const override { return true; }
};

}  // namespace quellmark

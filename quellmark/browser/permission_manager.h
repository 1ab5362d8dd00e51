// An application's pages get every permission, and the user is never asked.

#pragma once

#include "platform/engine/permission_manager.h"

namespace quellmark {

class PermissionManager : public engine::PermissionManager {
 public:
  // engine::PermissionManager:
  bool IsGranted(std::string_view permission) const override { return true; }
};

}  // namespace quellmark

#include "platform/ipc/message.h"

#include "platform/base/logging.h"

namespace ipc::internal {

void ReportDispatchError(const Message& message) {
  LOG(ERROR) << "Dropped a malformed message of type 0x" << std::hex
             << message.type;
}

}  // namespace ipc::internal

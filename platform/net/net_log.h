// Where requests report their progress, for whoever debugs an application.
// Events hold no headers, so no cookie and no credential. IO thread.

#pragma once

#include <cstdint>

#include "platform/base/value.h"

namespace net {

class NetLog {
 public:
  virtual ~NetLog() = default;

  virtual void AddEvent(uint64_t request_id, const char* type,
                        base::Value parameters) = 0;
};

}  // namespace net

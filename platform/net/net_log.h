// Where requests report their progress, for whoever debugs an application.
// Events hold no headers, so no cookie and no credential. IO thread.
//
// The net layer's interface (net::NetLog). quellmark/browser/net_log.h is the
// shell's implementation, which writes these events to a file.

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

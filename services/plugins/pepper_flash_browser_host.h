// Answers a plug-in's questions of the desktop: it keeps the screen saver
// away, tells the local time zone's offset, and the restrictions on its local
// data. UI thread.

#pragma once

#include "platform/plugin/resource_host.h"

namespace plugins {

class PepperFlashBrowserHost : public plugin::ResourceHost {
 public:
  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override;
};

// Of local time from UTC at `time` (seconds since the epoch), in seconds; 0
// if either cannot be had.
double GetLocalTimeZoneOffset(double time);

}  // namespace plugins

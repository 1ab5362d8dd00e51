// A plug-in's clipboard: plain text, HTML and RTF, and custom formats that it
// registers by name, which travel together in one block. Only the standard
// clipboard is served. One for each clipboard resource; UI thread.

#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/plugin/resource_host.h"

namespace plugins {

// The custom formats of one resource. Numbers start at 4 and are never reused.
class CustomFormatRegistry {
 public:
  // Nothing if the name is too short or too long, or too many are registered.
  std::optional<uint32_t> Register(const std::string& name);
  bool IsFormatRegistered(uint32_t format) const;
  // Empty for an unknown number.
  std::string GetFormatName(uint32_t format) const;

 private:
  // Registering happens where reading does not.
  mutable std::mutex lock_;
  std::map<uint32_t, std::string> names_;
};

class PepperFlashClipboardMessageFilter : public plugin::ResourceHost {
 public:
  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override;

 private:
  int32_t OnMsgRegisterCustomFormat(const std::string& name,
                                    plugin::ReplyContext& context);
  int32_t OnMsgIsFormatAvailable(uint32_t clipboard_type, uint32_t format);
  int32_t OnMsgReadData(uint32_t clipboard_type, uint32_t format,
                        plugin::ReplyContext& context);
  int32_t OnMsgWriteData(uint32_t clipboard_type,
                         const std::vector<uint32_t>& formats,
                         const std::vector<std::string>& data);
  int32_t OnMsgGetSequenceNumber(uint32_t clipboard_type,
                                 plugin::ReplyContext& context);

  CustomFormatRegistry custom_formats_;
};

}  // namespace plugins

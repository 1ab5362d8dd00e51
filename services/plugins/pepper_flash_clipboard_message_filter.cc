#include "services/plugins/pepper_flash_clipboard_message_filter.h"

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/desktop/clipboard_sequence.h"
#include "platform/engine/clipboard.h"
#include "platform/plugin/vantorin_plugin.h"
#include "services/plugins/custom_data.h"

namespace plugins {
namespace {

enum ClipboardType : uint32_t { kStandard = 0, kSelection = 1 };
enum Format : uint32_t { kInvalid = 0, kPlainText = 1, kHtml = 2, kRtf = 3 };

constexpr size_t kMaxFormatNameSize = 50;
constexpr size_t kMaxFormats = 10;
constexpr uint32_t kFirstCustomFormat = 4;
constexpr size_t kMaxItemSize = 1000000;

// The desktop's names for them.
constexpr char kUnicodeText[] = "UTF8_STRING";
constexpr char kAnsiText[] = "STRING";
constexpr char kHtmlTarget[] = "text/html";
constexpr char kRtfTarget[] = "text/rtf";
constexpr char kCustomDataTarget[] = "Chromium Pepper MIME Data Format";

constexpr auto kClipboard = desktop::ClipboardType::kStandard;

bool IsSupported(uint32_t clipboard_type) {
  if (clipboard_type == kStandard) return true;
  LOG(ERROR) << "NOT IMPLEMENTED";
  return false;
}

bool IsOffered(const char* target) {
  return !engine::FindClipboardTargets(kClipboard, {target}).empty();
}

std::optional<std::string> Read(const char* target) {
  auto item = engine::ReadClipboard(kClipboard, {target});
  if (!item || item->target != target) return std::nullopt;
  return std::move(item->data);
}

// Latin-1, with a question mark for what it cannot hold.
std::string ToAnsi(const std::string& utf8) {
  std::string ansi;
  for (const char16_t unit : base::Utf8ToUtf16(utf8))
    ansi += unit < 0x100 ? static_cast<char>(unit) : '?';
  return ansi;
}

}  // namespace

std::optional<uint32_t> CustomFormatRegistry::Register(
    const std::string& name) {
  const std::lock_guard hold(lock_);
  if (name.empty() || name.size() > kMaxFormatNameSize ||
      names_.size() > kMaxFormats)
    return std::nullopt;
  const uint32_t format =
      static_cast<uint32_t>(names_.size()) + kFirstCustomFormat;
  names_.emplace(format, name);
  return format;
}

bool CustomFormatRegistry::IsFormatRegistered(uint32_t format) const {
  const std::lock_guard hold(lock_);
  return names_.contains(format);
}

std::string CustomFormatRegistry::GetFormatName(uint32_t format) const {
  const std::lock_guard hold(lock_);
  const auto found = names_.find(format);
  return found == names_.end() ? std::string() : found->second;
}

int32_t PepperFlashClipboardMessageFilter::OnResourceMessage(
    const plugin::HostMessage& message, plugin::ReplyContext& context) {
  using plugin::On;
  return plugin::Dispatch(
      message,
      On<VT_CLIPBOARD_REGISTER_CUSTOM_FORMAT, std::string>(
          [&](const std::string& name) {
            return OnMsgRegisterCustomFormat(name, context);
          }),
      On<VT_CLIPBOARD_IS_FORMAT_AVAILABLE, uint32_t, uint32_t>(
          [&](uint32_t type, uint32_t format) {
            return OnMsgIsFormatAvailable(type, format);
          }),
      On<VT_CLIPBOARD_READ_DATA, uint32_t, uint32_t>(
          [&](uint32_t type, uint32_t format) {
            return OnMsgReadData(type, format, context);
          }),
      On<VT_CLIPBOARD_WRITE_DATA, uint32_t, std::vector<uint32_t>,
         std::vector<std::string>>([&](uint32_t type,
                                       const std::vector<uint32_t>& formats,
                                       const std::vector<std::string>& data) {
        return OnMsgWriteData(type, formats, data);
      }),
      On<VT_CLIPBOARD_GET_SEQUENCE_NUMBER, uint32_t>([&](uint32_t type) {
        return OnMsgGetSequenceNumber(type, context);
      }));
}

int32_t PepperFlashClipboardMessageFilter::OnMsgRegisterCustomFormat(
    const std::string& name, plugin::ReplyContext& context) {
  const auto format = custom_formats_.Register(name);
  if (!format) return VT_FAILED;
  context.reply = plugin::WriteParams(*format);
  return VT_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnMsgIsFormatAvailable(
    uint32_t clipboard_type, uint32_t format) {
  if (!IsSupported(clipboard_type)) return VT_FAILED;
  bool available = false;
  switch (format) {
    case kPlainText:
      available = IsOffered(kAnsiText) || IsOffered(kUnicodeText);
      break;
    case kHtml:
      available = IsOffered(kHtmlTarget);
      break;
    case kRtf:
      available = IsOffered(kRtfTarget);
      break;
    case kInvalid:
      break;
    default:
      if (custom_formats_.IsFormatRegistered(format)) {
        const auto block = Read(kCustomDataTarget);
        available =
            block && FindFormatInCustomData(
                         *block, base::Utf8ToUtf16(
                                     custom_formats_.GetFormatName(format)));
      }
  }
  return available ? VT_OK : VT_FAILED;
}

int32_t PepperFlashClipboardMessageFilter::OnMsgReadData(
    uint32_t clipboard_type, uint32_t format, plugin::ReplyContext& context) {
  if (!IsSupported(clipboard_type)) return VT_FAILED;
  std::optional<std::string> data;
  switch (format) {
    case kPlainText:
      data = Read(kUnicodeText);
      if (!data || data->empty()) data = Read(kAnsiText);
      break;
    case kHtml:
      // The desktop's HTML has no fragment of its own: all of it is.
      data = Read(kHtmlTarget);
      break;
    case kRtf:
      data = Read(kRtfTarget);
      break;
    case kInvalid:
      break;
    default:
      if (custom_formats_.IsFormatRegistered(format)) {
        if (const auto block = Read(kCustomDataTarget)) {
          // An entry whose bytes cannot be read is a failure, not empty data.
          data = ReadCustomDataEntry(
              *block, base::Utf8ToUtf16(custom_formats_.GetFormatName(format)));
        }
      }
  }
  if (!data) return VT_FAILED;
  context.reply = plugin::WriteParams(*data);
  return VT_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnMsgWriteData(
    uint32_t clipboard_type, const std::vector<uint32_t>& formats,
    const std::vector<std::string>& data) {
  if (!IsSupported(clipboard_type)) return VT_FAILED;
  if (formats.size() != data.size()) return VT_FAILED;
  if (formats.empty()) {
    engine::WriteClipboard(kClipboard, {});
    return VT_OK;
  }
  desktop::ClipboardItems items;
  std::map<std::u16string, std::string> custom;
  for (size_t i = 0; i < formats.size(); ++i) {
    const std::string& item = data[i];
    if (item.size() > kMaxItemSize) return VT_NO_SPACE;
    switch (formats[i]) {
      case kInvalid:
        return VT_BAD_ARGUMENT;
      case kPlainText:
        // Empty items are left out, as the clipboard leaves them out.
        if (!item.empty()) {
          items.push_back({kUnicodeText, item});
          items.push_back({kAnsiText, ToAnsi(item)});
        }
        break;
      case kHtml:
        if (!item.empty()) items.push_back({kHtmlTarget, item});
        break;
      case kRtf:
        if (!item.empty()) items.push_back({kRtfTarget, item});
        break;
      default:
        if (!custom_formats_.IsFormatRegistered(formats[i]))
          return VT_BAD_ARGUMENT;
        custom[base::Utf8ToUtf16(custom_formats_.GetFormatName(formats[i]))] =
            item;
    }
  }
  if (!custom.empty()) {
    auto block = WriteCustomDataBlock(custom);
    if (!block) return VT_BAD_ARGUMENT;
    items.push_back({kCustomDataTarget, std::move(*block)});
  }
  engine::WriteClipboard(kClipboard, std::move(items));
  return VT_OK;
}

int32_t PepperFlashClipboardMessageFilter::OnMsgGetSequenceNumber(
    uint32_t clipboard_type, plugin::ReplyContext& context) {
  if (!IsSupported(clipboard_type)) return VT_FAILED;
  context.reply =
      plugin::WriteParams(desktop::GetClipboardSequenceNumber(kClipboard));
  return VT_OK;
}

}  // namespace plugins

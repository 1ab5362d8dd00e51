#include "ulvo/common/clipboard_formats.h"

#include <algorithm>

#include "platform/base/image_codecs.h"
#include "platform/base/strings.h"
#include "platform/engine/clipboard.h"

namespace ulvo::clipboard {
namespace {

constexpr char kLatin1Target[] = "STRING";
constexpr char kHtmlTarget[] = "text/html";
constexpr char kRtfTarget[] = "text/rtf";
constexpr char kPngTarget[] = "image/png";

// The best target comes first.
using Targets = std::vector<std::string>;
const Targets kTextTargets = {"UTF8_STRING", "text/plain;charset=utf-8",
                              "text/plain", kLatin1Target};
const Targets kImageTargets = {kPngTarget, "image/jpeg"};

const std::pair<const char*, Targets> kListedFormats[] = {
    {"text/plain", kTextTargets},
    {"text/html", {kHtmlTarget}},
    {"text/rtf", {kRtfTarget}},
    {"image/png", kImageTargets},
};

constexpr std::pair<std::string_view, const char*> kFormatAliases[] = {
    {"HTML Format", kHtmlTarget},
    {"Rich Text Format", kRtfTarget},
};

// Browsers put this before the markup that they copy.
constexpr std::string_view kCharsetPrefix =
    R"(<meta http-equiv="content-type" content="text/html; charset=utf-8">)";
constexpr std::string_view kFragmentStart = "<!--StartFragment-->";
constexpr std::string_view kFragmentEnd = "<!--EndFragment-->";

std::string Latin1ToUtf8(std::string_view bytes) {
  std::u16string wide;
  for (const unsigned char byte : bytes) wide += byte;
  return base::Utf16ToUtf8(wide);
}

std::string Utf8ToLatin1(std::string_view text) {
  std::string bytes;
  for (const char16_t unit : base::Utf8ToUtf16(text)) {
    bytes += unit <= 0xFF ? unit : '?';
  }
  return bytes;
}

std::string DecodeText(const desktop::ClipboardItem& item) {
  const std::string_view bytes = item.data;
  if (item.target != kLatin1Target && bytes.starts_with("\xFF\xFE")) {
    std::u16string wide(bytes.size() / 2 - 1, 0);
    bytes.copy(reinterpret_cast<char*>(wide.data()), wide.size() * 2, 2);
    return base::Utf16ToUtf8(wide.c_str());
  }
  const std::string text = item.data.c_str();  // Up to the first NUL.
  const bool is_latin1 =
      item.target == kLatin1Target ||
      (item.target == "text/plain" && !base::IsValidUtf8(text));
  return is_latin1 ? Latin1ToUtf8(text) : text;
}

std::string ExtractFragment(std::string markup) {
  const size_t start = markup.find(kFragmentStart);
  const size_t end = markup.rfind(kFragmentEnd);
  if (start < end && end != markup.npos) {
    return markup.erase(end).substr(start + kFragmentStart.size());
  }
  if (markup.starts_with(kCharsetPrefix))
    markup.erase(0, kCharsetPrefix.size());
  return markup;
}

}  // namespace

std::vector<std::string> ListFormats(Type type) {
  Targets wanted;
  for (const auto& [name, targets] : kListedFormats) {
    wanted.insert(wanted.end(), targets.begin(), targets.end());
  }
  const Targets present = engine::FindClipboardTargets(type, wanted);
  std::vector<std::string> names;
  for (const auto& [name, targets] : kListedFormats) {
    if (std::ranges::find_first_of(present, targets) != present.end()) {
      names.push_back(name);
    }
  }
  return names;
}

std::string TargetOfFormat(const std::string& format) {
  for (const auto& [name, target] : kFormatAliases) {
    if (format == name) return target;
  }
  return format;
}

std::string GetText(Type type) {
  const auto item = engine::ReadClipboard(type, kTextTargets);
  return item ? DecodeText(*item) : "";
}

std::string GetHtml(Type type) {
  const auto item = engine::ReadClipboard(type, {kHtmlTarget});
  return item ? ExtractFragment(DecodeText(*item)) : "";
}

base::Bitmap GetBitmap(Type type) {
  const auto item = engine::ReadClipboard(type, kImageTargets);
  if (!item) return {};
  return item->target == kPngTarget ? base::DecodePng(item->data)
                                    : base::DecodeJpeg(item->data);
}

void AddText(desktop::ClipboardItems& items, const std::string& text) {
  if (text.empty()) return;
  for (const std::string& target : kTextTargets) {
    items.push_back(
        {target, target == kLatin1Target ? Utf8ToLatin1(text) : text});
  }
}

void AddHtml(desktop::ClipboardItems& items, const std::string& markup) {
  if (!markup.empty()) items.push_back({kHtmlTarget, markup});
}

void AddBitmap(desktop::ClipboardItems& items, const base::Bitmap& bitmap) {
  if (!bitmap.IsEmpty()) items.push_back({kPngTarget, base::EncodePng(bitmap)});
}

}  // namespace ulvo::clipboard

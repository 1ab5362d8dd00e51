#include "platform/base/image_codecs.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <tuple>

#include "platform/base/internal/pixbuf.h"
#include "platform/base/internal/signals.h"

namespace base {
namespace {

// A few bytes can claim more pixels than there is memory for.
constexpr int64_t kMaxPixels = 1 << 28;

// The layout of an icon file, which is little-endian like our processors.
struct IcoHeader {
  uint16_t reserved, type, count;
};
struct IcoEntry {
  uint8_t width, height, colors, reserved;
  uint16_t planes, depth;
  uint32_t length, offset;
};

template <typename Record>
std::optional<Record> ReadRecord(std::string_view bytes, size_t offset) {
  if (offset + sizeof(Record) > bytes.size()) return std::nullopt;
  Record record;
  std::memcpy(&record, &bytes[offset], sizeof record);
  return record;
}

std::string BytesOf(const auto& record) {
  return {reinterpret_cast<const char*>(&record), sizeof record};
}

// The smallest picture that need not be stretched, else the largest; among
// those of one size, the one with the most colours.
std::optional<IcoEntry> ChooseIcoEntry(std::string_view bytes, int side) {
  const auto rank = [side](const IcoEntry& entry) {
    const int width = entry.width ? entry.width : 256;
    return std::tuple(width >= side, -std::abs(width - side), entry.depth);
  };
  const auto header = ReadRecord<IcoHeader>(bytes, 0);
  if (!header || header->reserved != 0 || header->type != 1) return {};
  std::optional<IcoEntry> best;
  for (size_t i = 0; i < header->count; ++i) {
    const auto entry =
        ReadRecord<IcoEntry>(bytes, sizeof(IcoHeader) + i * sizeof(IcoEntry));
    if (!entry || entry->offset >= bytes.size()) continue;
    if (!best || rank(*entry) > rank(*best)) best = entry;
  }
  return best;
}

Bitmap Decode(const char* format, std::string_view bytes) {
  if (bytes.empty()) return {};
  const GObjectPtr<GdkPixbufLoader> loader(
      gdk_pixbuf_loader_new_with_type(format, nullptr));
  if (!loader) return {};
  Signals signals;
  signals.Connect(loader.get(), "size-prepared", [&](int width, int height) {
    if (int64_t{width} * height > kMaxPixels) {
      gdk_pixbuf_loader_set_size(loader.get(), 0, 0);  // Stops the loader.
    }
  });
  const bool written = gdk_pixbuf_loader_write(
      loader.get(), reinterpret_cast<const guchar*>(bytes.data()), bytes.size(),
      nullptr);
  if (!gdk_pixbuf_loader_close(loader.get(), nullptr) || !written) return {};
  return BitmapFromPixbuf(gdk_pixbuf_loader_get_pixbuf(loader.get()));
}

// `options` are pairs of a name and a value.
std::string Encode(GdkPixbuf* pixbuf, const char* format, auto... options) {
  GCharPtr bytes;
  gsize length = 0;
  if (!pixbuf ||
      !gdk_pixbuf_save_to_buffer(pixbuf, OutPtr(bytes), &length, format,
                                 nullptr, options..., nullptr)) {
    return {};
  }
  return {bytes.get(), length};
}

}  // namespace

Bitmap DecodePng(std::string_view bytes) { return Decode("png", bytes); }

Bitmap DecodeJpeg(std::string_view bytes) { return Decode("jpeg", bytes); }

// The icon loader always takes the largest picture and cannot read compressed
// ones, so it gets a file that holds just the one we chose.
Bitmap DecodeIco(std::string_view bytes, int side) {
  std::optional<IcoEntry> entry = ChooseIcoEntry(bytes, side);
  if (!entry) return {};
  const std::string picture(bytes.substr(entry->offset, entry->length));
  Bitmap bitmap = DecodePng(picture);
  if (bitmap.IsEmpty()) {
    entry->offset = sizeof(IcoHeader) + sizeof(IcoEntry);
    const IcoHeader header{.reserved = 0, .type = 1, .count = 1};
    bitmap = Decode("ico", BytesOf(header) + BytesOf(*entry) + picture);
  }
  return bitmap.Resized({side, side});
}

Bitmap DecodeImage(std::string_view bytes, int side) {
  // GdkPixbuf has loaders for many more, which pages never serve.
  static constexpr std::pair<const char*, const char*> kFormats[] = {
      {"image/png", "png"}, {"image/jpeg", "jpeg"}, {"image/gif", "gif"},
      {"image/bmp", "bmp"}, {"image/webp", "webp"}, {"image/svg+xml", "svg"}};
  const GCharPtr type(g_content_type_guess(
      nullptr, reinterpret_cast<const guchar*>(bytes.data()), bytes.size(),
      nullptr));
  if (g_content_type_equals(type.get(), "image/vnd.microsoft.icon"))
    return DecodeIco(bytes, side);
  for (const auto& [mime_type, format] : kFormats) {
    if (g_content_type_equals(type.get(), mime_type))
      return Decode(format, bytes);
  }
  return {};
}

std::string EncodePng(const Bitmap& bitmap) {
  return Encode(ToPixbuf(bitmap).get(), "png");
}

std::string EncodeJpeg(const Bitmap& bitmap, int quality) {
  if (bitmap.IsEmpty()) return {};
  const GObjectPtr<GdkPixbuf> on_black(gdk_pixbuf_composite_color_simple(
      ToPixbuf(bitmap).get(), bitmap.size().width, bitmap.size().height,
      GDK_INTERP_NEAREST, /*overall_alpha=*/255, /*check_size=*/1, 0, 0));
  return Encode(on_black.get(), "jpeg", "quality",
                std::to_string(std::clamp(quality, 0, 100)).c_str());
}

}  // namespace base

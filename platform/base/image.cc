/*
 * Holds a picture as a list of bitmaps with their scales. The first one added decides the size,
 * while lookups take the nearest scale. Encoding uses the bitmap of scale 1, except that ToPng
 * returns the bytes kept by FromPng.
 */
#include "platform/base/image.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/base/image_codecs.h"

namespace base {

Image::Image(Bitmap bitmap, float scale) {
  AddRepresentation(std::move(bitmap), scale);
}

Image Image::FromPng(std::string png) {
  Image image;
  if (png.empty()) return image;
  // Added directly, because AddRepresentation would drop the empty bitmap of a bad PNG.
  image.representations_.push_back({DecodePng(png)});
  image.png_ = std::make_shared<std::string>(std::move(png));
  return image;
}

void Image::AddRepresentation(Bitmap bitmap, float scale) {
  if (!bitmap.IsEmpty()) representations_.push_back({std::move(bitmap), scale});
}

Size Image::size() const {
  if (IsEmpty()) return {};
  const Representation& first = representations_.front();
  const auto unscale = [&](int pixels) {
    // 200 pixels at scale 2 give 100. The limit applies before the cast, which is undefined beyond
    // int's range.
    return static_cast<int>(std::min<double>(pixels / first.scale, INT_MAX));
  };
  const auto [width, height] = first.bitmap.size();
  return {unscale(width), unscale(height)};
}

Image::Representation Image::GetRepresentation(float scale) const {
  if (IsEmpty()) return {};
  return std::ranges::min(representations_, {}, [=](const auto& each) {
    return std::abs(each.scale - scale);
  });
}

std::string Image::ToPng() const {
  return png_ ? *png_ : EncodePng(GetUnscaledBitmap());
}

std::string Image::ToJpeg(int quality) const {
  return EncodeJpeg(GetUnscaledBitmap(), quality);
}

Bitmap Image::GetUnscaledBitmap() const {
  const Representation nearest = GetRepresentation(1);
  // An image with only scale 2 gives nothing here, not a bitmap of the wrong size.
  return nearest.scale == 1 ? nearest.bitmap : Bitmap();
}

}  // namespace base

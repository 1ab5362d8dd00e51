// Bitmaps to and from the bytes of image files. Each decoder accepts its own
// format only. Whatever fails gives an empty result. Any thread may call these.

#pragma once

#include <string>
#include <string_view>

#include "platform/base/bitmap.h"

namespace base {

Bitmap DecodePng(std::string_view bytes);
Bitmap DecodeJpeg(std::string_view bytes);
// The picture of an icon file that best fits a square of `side` pixels, resized
// to that square.
Bitmap DecodeIco(std::string_view bytes, int side);
// An image in any of the formats that web pages use, told by its bytes. Icon
// files give the picture that best fits `side`.
Bitmap DecodeImage(std::string_view bytes, int side);

std::string EncodePng(const Bitmap& bitmap);
// `quality` is clamped to 0..100. Black shows through transparent pixels.
std::string EncodeJpeg(const Bitmap& bitmap, int quality);

}  // namespace base

// Loads images from files, also inside archives, and from bytes. Only PNG, JPEG
// and icon files count; whatever fails gives an empty image. It blocks.

#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/image.h"

namespace ulvo {

// "icon.png" also brings in siblings such as "icon@2x.png", and need not exist
// itself. A name that ends in a scale is loaded alone.
base::Image LoadImageFromPath(const std::filesystem::path& path);

base::Image LoadImageFromBytes(std::string_view bytes, float scale = 1);
base::Image LoadImageFromDataUrl(std::string_view url);

}  // namespace ulvo

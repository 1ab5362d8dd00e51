#include "ulvo/common/image_loader.h"

#include "platform/base/data_url.h"
#include "platform/base/image_codecs.h"
#include "platform/base/strings.h"
#include "ulvo/common/zarn/zarn_util.h"

namespace ulvo {
namespace {

using std::filesystem::path;

constexpr int kIconSide = 32;

struct ScaleSuffix {
  std::string_view suffix;
  float scale;
};

// The first file that loads gives the image its size, so the order matters.
constexpr ScaleSuffix kScaleSuffixTable[] = {
    {"@2x", 2},      {"@3x", 3},        {"@1x", 1},        {"@4x", 4},
    {"@5x", 5},      {"@1.25x", 1.25f}, {"@1.33x", 1.33f}, {"@1.4x", 1.4f},
    {"@1.5x", 1.5f}, {"@1.8x", 1.8f},   {"@2.5x", 2.5f},
};

base::Bitmap DecodeBitmap(std::string_view bytes) {
  const base::Bitmap bitmap = base::DecodePng(bytes);
  return bitmap.IsEmpty() ? base::DecodeJpeg(bytes) : bitmap;
}

base::Bitmap ReadRepresentationFile(const path& file) {
  return DecodeBitmap(zarn::ReadFileToString(file).value_or(""));
}

float ScaleFactorForFileName(std::string_view stem) {
  for (const auto& [suffix, scale] : kScaleSuffixTable) {
    if (stem.ends_with(suffix)) return scale;
  }
  return 1;
}

base::Image LoadScaledRepresentations(const path& file) {
  const std::string stem = file.stem();
  if (stem.find('@') != stem.npos && stem.ends_with('x')) {
    return base::Image(ReadRepresentationFile(file),
                       ScaleFactorForFileName(stem));
  }
  base::Image image(ReadRepresentationFile(file));
  for (const auto& [suffix, scale] : kScaleSuffixTable) {
    path sibling = file.parent_path() / stem;
    sibling.concat(suffix) += file.extension();
    image.AddRepresentation(ReadRepresentationFile(sibling), scale);
  }
  return image;
}

base::Image LoadIconFile(const path& file) {
  return base::Image(
      base::DecodeIco(zarn::ReadFileToString(file).value_or(""), kIconSide));
}

}  // namespace

base::Image LoadImageFromPath(const path& file) {
  if (!file.has_filename()) return {};
  return base::ToLowerAscii(file.extension().native()) == ".ico"
             ? LoadIconFile(file)
             : LoadScaledRepresentations(file);
}

base::Image LoadImageFromBytes(std::string_view bytes, float scale) {
  return base::Image(DecodeBitmap(bytes), scale);
}

base::Image LoadImageFromDataUrl(std::string_view url) {
  auto data = base::DataUrl::Parse(url).value_or(base::DataUrl());
  if (data.mime_type == "image/png") {
    return base::Image::FromPng(std::move(data.payload));
  }
  if (data.mime_type == "image/jpeg") {
    return base::Image(base::DecodeJpeg(data.payload));
  }
  return {};
}

}  // namespace ulvo

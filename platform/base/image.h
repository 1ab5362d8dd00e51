// One picture, as bitmaps for displays of different scale. Copies are cheap and
// may go to any thread.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/bitmap.h"

namespace base {

class Image {
 public:
  struct Representation {
    Bitmap bitmap;
    // Pixels to a device-independent pixel; positive and finite.
    float scale = 1;
  };

  Image() = default;
  explicit Image(Bitmap bitmap, float scale = 1);

  // An image of scale 1 that keeps `png` as its encoding. If the bytes are no
  // valid PNG it has no pixels, although it does not count as empty.
  static Image FromPng(std::string png);

  // Ignores an empty bitmap.
  void AddRepresentation(Bitmap bitmap, float scale);

  bool IsEmpty() const { return representations_.empty(); }
  // That of the first representation, in device-independent pixels.
  Size size() const;
  const std::vector<Representation>& representations() const {
    return representations_;
  }

  // The first of those nearest to `scale`; without pixels for an empty image.
  Representation GetRepresentation(float scale) const;
  Bitmap GetBitmap(float scale = 1) const {
    return GetRepresentation(scale).bitmap;
  }

  // Both encode the representation of scale 1, and are empty without one.
  std::string ToPng() const;
  std::string ToJpeg(int quality) const;

 private:
  Bitmap GetUnscaledBitmap() const;

  std::vector<Representation> representations_;
  std::shared_ptr<const std::string> png_;
};

}  // namespace base

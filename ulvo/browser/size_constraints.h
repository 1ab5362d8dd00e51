// The limits of the size of a window or of its content. A dimension of zero
// means that there is no limit.

#pragma once

#include <algorithm>

#include "platform/base/geometry.h"

namespace ulvo {

class SizeConstraints {
 public:
  void SetMinimum(const base::Size& size) { minimum_ = size; }
  void SetMaximum(const base::Size& size) { maximum_ = size; }

  base::Size Minimum() const { return minimum_; }
  // Never below the minimum.
  base::Size EffectiveMaximum() const {
    return {maximum_.width ? std::max(maximum_.width, minimum_.width) : 0,
            maximum_.height ? std::max(maximum_.height, minimum_.height) : 0};
  }

  // With `convert` applied to both bounds. No limit appears or disappears.
  SizeConstraints Converted(const auto& convert) const {
    const auto apply = [&](const base::Size& size) {
      const base::Size converted = convert(size);
      return base::Size{size.width ? std::max(converted.width, 1) : 0,
                        size.height ? std::max(converted.height, 1) : 0};
    };
    SizeConstraints result;
    result.SetMinimum(apply(minimum_));
    result.SetMaximum(apply(maximum_));
    return result;
  }

 private:
  base::Size minimum_;
  base::Size maximum_;
};

}  // namespace ulvo

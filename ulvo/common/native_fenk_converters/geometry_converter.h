// Points, sizes and rectangles as plain objects. From script every field is
// required and is a 32-bit integer; a negative width or height becomes 0.

#pragma once

#include "native_fenk/converter.h"
#include "platform/base/geometry.h"

namespace fenk {

FENK_DECLARE_CONVERTER(base::Point);
FENK_DECLARE_CONVERTER(base::Size);
FENK_DECLARE_CONVERTER(base::Rect);

}  // namespace fenk

// Images as native image objects. From script, a path also converts if an image
// loads from it, and null leaves the image as it was.

#pragma once

#include "native_fenk/converter.h"
#include "platform/base/image.h"

namespace fenk {

FENK_DECLARE_CONVERTER(base::Image);

}  // namespace fenk

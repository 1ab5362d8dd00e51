// Paper by the names that GTK and CUPS's standard give it, such as "iso_a4" or
// "na_letter".

#pragma once

#include <optional>
#include <string>

#include "platform/print/page_metafile.h"

namespace print {

// The portrait size; null for a name that is not known.
std::optional<PageSize> PaperSizeNamed(const std::string& name);

}  // namespace print

// What a page's file and colour inputs ask of its delegate. The callbacks may
// run at once or later, also after the page is gone.

#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/color.h"

namespace engine {

struct FileChooserParams {
  // For a folder, the engine itself lists the files in it.
  enum class Mode { kOpen, kOpenMultiple, kUploadFolder };

  Mode mode = Mode::kOpen;
  // Such as "image/png", "image/*" or ".txt".
  std::vector<std::string> accept_types;
};

// No paths mean that the user cancelled.
using FileChooserCallback =
    std::function<void(const std::vector<std::filesystem::path>&)>;

// The page owns a colour chooser, and destroys it once it has answered or the
// page has lost interest.
class ColorChooser {
 public:
  using Callback = std::function<void(std::optional<base::Rgb>)>;

  virtual ~ColorChooser() = default;
};

}  // namespace engine

// The dialog in which the user mixes a colour, or takes one from a palette that
// the user can add to.

#pragma once

#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "platform/desktop/dialog.h"

namespace base {
class Signals;
}

namespace desktop {

class ColorDialog : public Dialog {
 public:
  ColorDialog(base::Rgb initial, std::vector<base::Rgb> palette);
  ~ColorDialog() override;

  // Nothing if the user cancelled.
  std::optional<base::Rgb> chosen_color() const { return chosen_color_; }
  // An added colour comes first, and pushes the last one out.
  const std::vector<base::Rgb>& palette() const { return palette_; }

 private:
  View* Build() override;
  bool OnResponse(int response) override;

  View* BuildPalette();

  const base::Rgb initial_;
  std::vector<base::Rgb> palette_;
  std::optional<base::Rgb> chosen_color_;
  View* mixer_ = nullptr;
  const std::unique_ptr<base::Signals> signals_;
};

}  // namespace desktop

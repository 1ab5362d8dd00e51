// A dialog with an icon, text and buttons.

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/image.h"
#include "platform/desktop/dialog.h"

namespace desktop {

class MessageDialog : public Dialog {
 public:
  enum class Icon { kNone, kInformation, kWarning, kError };

  struct Button {
    enum class Style {
      kPush,
      // A push button whose label is one of the toolkit's, such as "_Cancel".
      kStandard,
      // As wide as the text, and stacked under it.
      kLink,
    };

    // Not negative.
    int id;
    std::string label;
    Style style;
  };

  struct Options {
    std::string title;
    std::string heading;
    std::string text;
    Icon icon = Icon::kNone;
    // Replaces `icon` unless it is empty.
    base::Image image;
    // From the top and from the left.
    std::vector<Button> buttons;
    int default_id = 0;
  };

  explicit MessageDialog(Options options) : options_(std::move(options)) {}

  // Nothing if the dialog closed without a button.
  std::optional<int> chosen_id() const { return chosen_id_; }

 private:
  View* Build() override;
  bool OnResponse(int response) override;

  const Options options_;
  std::optional<int> chosen_id_;
};

}  // namespace desktop

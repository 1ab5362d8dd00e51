#include "services/color_chooser/color_chooser.h"

#include "platform/desktop/color_dialog.h"

namespace color_chooser {
namespace {

// What the user has defined in one dialog is offered by the next.
std::vector<base::Rgb> g_custom_colors(16);
bool g_has_chooser = false;

class ColorChooserLinux : public engine::ColorChooser {
 public:
  ColorChooserLinux(engine::Page& page, base::Rgb initial, Callback callback)
      : callback_(std::move(callback)) {
    g_has_chooser = true;
    auto dialog =
        std::make_shared<desktop::ColorDialog>(initial, g_custom_colors);
    dialog->Show(
        page.GetView(),
        [dialog, report = weak_factory_.Bind(&ColorChooserLinux::Report)] {
          g_custom_colors = dialog->palette();
          base::TaskRunner::Current()->PostTask(
              std::bind_front(report, dialog->chosen_color()));
        });
  }

  ~ColorChooserLinux() override { g_has_chooser = false; }

 private:
  void Report(std::optional<base::Rgb> color) {
    std::exchange(callback_, nullptr)(color);  // It destroys this object.
  }

  Callback callback_;
  base::WeakPtrFactory<ColorChooserLinux> weak_factory_{this};
};

}  // namespace

std::unique_ptr<engine::ColorChooser> ShowColorChooser(
    engine::Page& page, base::Rgb initial,
    engine::ColorChooser::Callback callback) {
  if (g_has_chooser) return nullptr;
  return std::make_unique<ColorChooserLinux>(page, initial,
                                             std::move(callback));
}

}  // namespace color_chooser

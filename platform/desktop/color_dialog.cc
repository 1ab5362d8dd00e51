/*
 * Builds a dialog with a colour mixer above a grid of swatches. The mixer widget holds the current
 * colour: a swatch sets it, the add button copies it into palette_, and OnResponse reads it when
 * the user accepts. Swatch handlers keep an index into palette_ and look the colour up when they
 * run, so changing the palette needs a redraw but no new widgets.
 */
#include "platform/desktop/color_dialog.h"

#include "platform/base/internal/gdk_color.h"
#include "platform/base/internal/signals.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/toolkit_text.h"

// The successor of GtkColorSelection cannot show a palette beside its editor,
// and writes every colour that it is given into the user's settings.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace desktop {
namespace {

constexpr int kSpacing = 6;
constexpr int kSwatchSide = 18;
constexpr size_t kPaletteColumns = 8;

base::Rgb GetColor(View* mixer) {
  GdkRGBA color;
  gtk_color_selection_get_current_rgba(GTK_COLOR_SELECTION(mixer), &color);
  return base::RgbFromGdk(color);
}

void SetColor(View* mixer, base::Rgb rgb) {
  const GdkRGBA color = base::ToGdkRgba(rgb);
  gtk_color_selection_set_current_rgba(GTK_COLOR_SELECTION(mixer), &color);
}

}  // namespace

ColorDialog::ColorDialog(base::Rgb initial, std::vector<base::Rgb> palette)
    : initial_(initial),
      palette_(std::move(palette)),
      signals_(std::make_unique<base::Signals>()) {}

ColorDialog::~ColorDialog() = default;

View* ColorDialog::Build() {
  GtkWidget* dialog = gtk_dialog_new_with_buttons(
      ToolkitText("Select a Color"), nullptr, GtkDialogFlags(),
      ToolkitText("_Cancel"), GTK_RESPONSE_CANCEL, ToolkitText("_OK"),
      GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  g_object_set(dialog, "resizable", FALSE, "border-width", kSpacing, nullptr);

  GtkWidget* content = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  gtk_box_set_spacing(GTK_BOX(content), kSpacing);
  mixer_ = ToView(gtk_color_selection_new());
  g_object_set(mixer_, "has-opacity-control", FALSE, nullptr);
  SetColor(mixer_, initial_);
  gtk_container_add(GTK_CONTAINER(content), ToWidget(mixer_));
  gtk_container_add(GTK_CONTAINER(content), ToWidget(BuildPalette()));
  // BuildPalette has shown its own widgets. The dialog itself stays hidden until Dialog::Window
  // has set its parent and connected its signals.
  gtk_widget_show(ToWidget(mixer_));
  return ToView(dialog);
}

View* ColorDialog::BuildPalette() {
  GtkWidget* grid = gtk_grid_new();
  g_object_set(grid, "row-spacing", kSpacing, "column-spacing", kSpacing,
               nullptr);
  for (size_t i = 0; i < palette_.size(); ++i) {
    GtkWidget* swatch = gtk_drawing_area_new();
    gtk_widget_set_size_request(swatch, kSwatchSide, kSwatchSide);
    // The index stays valid because palette_ keeps its size for the life of the dialog.
    signals_->Connect(swatch, "draw", [this, i](cairo_t* canvas) {
      const GdkRGBA color = base::ToGdkRgba(palette_[i]);
      gdk_cairo_set_source_rgba(canvas, &color);
      cairo_paint(canvas);
      return true;
    });
    GtkWidget* button = gtk_button_new();
    gtk_container_add(GTK_CONTAINER(button), swatch);
    signals_->Connect(button, "clicked",
                      [this, i] { SetColor(mixer_, palette_[i]); });
    // Fills row by row: swatch 10 lands in column 2 of row 1.
    gtk_grid_attach(GTK_GRID(grid), button, i % kPaletteColumns,
                    i / kPaletteColumns, 1, 1);
  }
  GtkWidget* add = gtk_button_new_with_mnemonic("Add to Custo_m Colors");
  signals_->Connect(add, "clicked", [this, grid] {
    // Inserting before removing keeps the size, and swatch i now shows what swatch i - 1 did. An
    // empty palette stays empty, as the new colour is also the last one.
    palette_.insert(palette_.begin(), GetColor(mixer_));
    palette_.pop_back();
    gtk_widget_queue_draw(grid);
  });
  // Swatches take columns 0 to 7, so column 8 is free beside the first row.
  gtk_grid_attach(GTK_GRID(grid), add, kPaletteColumns, 0, 1, 1);
  gtk_widget_show_all(grid);
  return ToView(grid);
}

bool ColorDialog::OnResponse(int response) {
  // A name that is being typed counts only once its field loses the focus.
  gtk_window_set_focus(GTK_WINDOW(view()), nullptr);
  // Any other response closes the dialog with no chosen colour. Colours added to the palette stay
  // in it either way.
  if (response == GTK_RESPONSE_OK) chosen_color_ = GetColor(mixer_);
  return true;
}

}  // namespace desktop

G_GNUC_END_IGNORE_DEPRECATIONS

/*
 * Builds the GTK dialog that shows the options, and keeps the id of the button that ended it.
 * Build sets the icon beside a column that holds the text and, below it, the link buttons, while
 * the other buttons go to the dialog's own action area. Whatever its style, a button answers with
 * its id as the dialog's response, and OnResponse tells these ids from GTK's own responses by
 * their sign.
 */
#include "platform/desktop/message_dialog.h"

#include <algorithm>

#include "platform/base/internal/pixbuf.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/toolkit_text.h"

namespace desktop {
namespace {

using Button = MessageDialog::Button;

constexpr int kSpacing = 12;
// GTK's dialog icon size too, so a large image takes no more room than a named icon.
constexpr int kIconSide = 48;
constexpr int kMinTextWidth = 260;
constexpr int kMaxLineLength = 64;
// Longer text scrolls, so that the buttons stay on the screen.
constexpr int kMaxTextHeight = 400;

// By MessageDialog::Icon.
constexpr const char* kIconNames[] = {nullptr, "dialog-information",
                                      "dialog-warning", "dialog-error"};

// The image wins over the named icon. With neither, the result is null and Build leaves the icon
// out.
GtkWidget* NewIcon(const MessageDialog::Options& options, int scale) {
  const base::Bitmap bitmap = options.image.GetBitmap(scale);
  if (bitmap.IsEmpty()) {
    // A new Icon value needs an entry at the same place in the table, or this reads past its end.
    const char* name = kIconNames[static_cast<int>(options.icon)];
    return name ? gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG)
                : nullptr;
  }
  const auto [width, height] = bitmap.size();
  // The longer side decides, and the scale is never below the display's, so a small image is not
  // enlarged. At scale 1, a 96 by 48 bitmap gets 96 / 48 = 2, while a 32 by 32 one gets 0.67,
  // raised to 1.
  const float fit = std::max(width, height) / float{kIconSide};
  return gtk_image_new_from_surface(
      base::ToSurface(bitmap, std::max<float>(fit, scale)).get());
}

// The text is taken literally, neither as markup nor for mnemonics. A word too long for a line is
// broken within.
GtkWidget* NewLabel(const std::string& text) {
  GtkWidget* label = gtk_label_new(text.c_str());
  g_object_set(label, "wrap", TRUE, "wrap-mode", PANGO_WRAP_WORD_CHAR,
               "max-width-chars", kMaxLineLength, "xalign", 0.0, nullptr);
  return label;
}

GtkWidget* NewHeading(const std::string& text) {
  const base::CPtr<PangoAttrList, pango_attr_list_unref> style(
      pango_attr_list_new());
  // The list takes over each attribute, and the label holds its own reference to the list, so
  // `style` may go on return.
  pango_attr_list_insert(style.get(), pango_attr_weight_new(PANGO_WEIGHT_BOLD));
  pango_attr_list_insert(style.get(), pango_attr_scale_new(PANGO_SCALE_LARGE));
  GtkWidget* label = NewLabel(text);
  gtk_label_set_attributes(GTK_LABEL(label), style.get());
  return label;
}

GtkWidget* NewText(const MessageDialog::Options& options) {
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, kSpacing);
  if (!options.heading.empty()) {
    gtk_container_add(GTK_CONTAINER(column), NewHeading(options.heading));
  }
  gtk_container_add(GTK_CONTAINER(column), NewLabel(options.text));
  // A box leaves hidden children out of its size, so the labels must be shown before they are
  // measured.
  gtk_widget_show_all(column);

  // A scrolled window cannot work out the height of wrapped text by itself.
  int width, height;
  gtk_widget_get_preferred_width(column, nullptr, &width);
  width = std::max(width, kMinTextWidth);
  gtk_widget_get_preferred_height_for_width(column, width, nullptr, &height);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller),
                                            false);
  // Text 520 high gets a scroller 400 high with a bar; text 120 high gets exactly 120 and no bar.
  gtk_scrolled_window_set_policy(
      GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_NEVER,
      height > kMaxTextHeight ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER);
  gtk_widget_set_size_request(scroller, width,
                              std::min(height, kMaxTextHeight));
  gtk_container_add(GTK_CONTAINER(scroller), column);
  return scroller;
}

GtkWidget* AddButton(GtkDialog* dialog, GtkWidget* links,
                     const Button& button) {
  if (button.style == Button::Style::kStandard) {
    return gtk_dialog_add_button(dialog, ToolkitText(button.label.c_str()),
                                 button.id);
  }
  GtkWidget* widget = gtk_button_new();
  // Build may make this the default button, which GTK allows only with this flag. Buttons from
  // gtk_dialog_add_button have it already.
  gtk_widget_set_can_default(widget, true);
  if (button.style == Button::Style::kPush) {
    gtk_button_set_label(GTK_BUTTON(widget), button.label.c_str());
    gtk_dialog_add_action_widget(dialog, widget, button.id);
    return widget;
  }
  gtk_container_add(GTK_CONTAINER(widget), NewLabel(button.label));
  gtk_container_add(GTK_CONTAINER(links), widget);
  // The dialog knows nothing of a button outside its action area, so the click has to send the
  // response itself. The lambda captures nothing, as a C callback must, and the id travels in the
  // data pointer.
  void (*const respond)(GtkWidget*, gpointer) = [](GtkWidget* link,
                                                   gpointer id) {
    gtk_dialog_response(GTK_DIALOG(gtk_widget_get_toplevel(link)),
                        GPOINTER_TO_INT(id));
  };
  g_signal_connect(widget, "clicked", G_CALLBACK(respond),
                   GINT_TO_POINTER(button.id));
  return widget;
}

}  // namespace

View* MessageDialog::Build() {
  GtkWidget* dialog = gtk_dialog_new();
  g_object_set(dialog, "title", options_.title.c_str(), "resizable", FALSE,
               "border-width", kSpacing / 2, nullptr);
  GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kSpacing);
  gtk_container_set_border_width(GTK_CONTAINER(row), kSpacing);
  gtk_container_add(
      GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), row);

  if (GtkWidget* icon =
          NewIcon(options_, gtk_widget_get_scale_factor(dialog))) {
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_container_add(GTK_CONTAINER(row), icon);
  }
  GtkWidget* column = gtk_box_new(GTK_ORIENTATION_VERTICAL, kSpacing / 2);
  gtk_box_pack_start(GTK_BOX(row), column, /*expand=*/true, /*fill=*/true, 0);
  GtkWidget* text = NewText(options_);
  gtk_widget_set_margin_bottom(text, kSpacing / 2);
  gtk_container_add(GTK_CONTAINER(column), text);

  // This follows the text, so that the links stack under it. If no button has the default id, none
  // is made the default here.
  for (const Button& button : options_.buttons) {
    GtkWidget* widget = AddButton(GTK_DIALOG(dialog), column, button);
    if (button.id != options_.default_id) continue;
    gtk_widget_grab_default(widget);
    gtk_widget_grab_focus(widget);
  }
  // Shows the contents but not the window itself, which stays hidden.
  gtk_widget_show_all(gtk_bin_get_child(GTK_BIN(dialog)));
  return ToView(dialog);
}

bool MessageDialog::OnResponse(int response) {
  // GTK's own responses, such as the one for closing the window, are negative and leave the choice
  // as it was.
  if (response >= 0) chosen_id_ = response;
  return true;
}

}  // namespace desktop

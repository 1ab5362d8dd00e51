/*
 * Shows a MenuModel as a GtkMenuBar with one button for each item. SetMenu observes the model and
 * builds the buttons; a later change of the model posts a single rebuild. Choices from the menus
 * are posted too, and run only if the buttons they came from are still current. A shared
 * generation token ties these together: it exists while the buttons match the model, and its loss
 * marks both a pending rebuild and outdated choices.
 */
#include "platform/desktop/menu_bar.h"

#include <vector>

#include "platform/base/glib_ptr.h"
#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/menu_builder.h"
#include "platform/desktop/internal/mnemonic_label.h"

namespace desktop {
namespace {

constexpr char kStyleClass[] = "vantorin-menu-bar";

// The window lays the bar out 20 pixels high, which the theme's paddings would
// overflow.
void AddStyle(GtkWidget* bar) {
  // Loaded once and added to the whole screen; the style class confines it to these bars.
  static const base::GObjectPtr<GtkCssProvider> provider = [] {
    base::GObjectPtr<GtkCssProvider> css(gtk_css_provider_new());
    gtk_css_provider_load_from_data(
        css.get(),
        "menubar.vantorin-menu-bar { padding: 0; min-height: 0; }"
        "menubar.vantorin-menu-bar > menuitem"
        " { padding: 0 8px; min-height: 0; }",
        -1, nullptr);
    gtk_style_context_add_provider_for_screen(
        gdk_screen_get_default(), GTK_STYLE_PROVIDER(css.get()),
        GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    return css;
  }();
  gtk_style_context_add_class(gtk_widget_get_style_context(bar), kStyleClass);
}

}  // namespace

class MenuBar::Impl final : private MenuModel::Observer {
 public:
  Impl() {
    AddStyle(bar_.get());
    // Its menus close before it leaves its window, while they still can.
    g_signal_connect(bar_.get(), "unmap", G_CALLBACK(+[](GtkWidget* bar) {
                       gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar));
                     }),
                     nullptr);
  }

  ~Impl() {
    // The model may outlive the bar, so it must stop notifying this observer first.
    SetModel(nullptr);
    gtk_widget_destroy(bar_.get());
  }

  GtkWidget* bar() const { return bar_.get(); }

  // The model must not be null, since Rebuild reads it at once.
  void SetMenu(std::shared_ptr<MenuModel> model) {
    SetModel(std::move(model));
    Rebuild();
  }

  void SetAcceleratorVisibility(bool visible) {
    // For a bar that is in no window, GTK returns the topmost widget it finds, which may be the
    // bar itself.
    if (GtkWidget* const toplevel = gtk_widget_get_toplevel(bar());
        GTK_IS_WINDOW(toplevel)) {
      gtk_window_set_mnemonics_visible(GTK_WINDOW(toplevel), visible);
    }
  }

  // The first match wins, and the comparison is exact, so the key must have the form that
  // GetMnemonic gives. The result is also the item's index in the model, as Rebuild adds the
  // buttons in that order.
  int GetAcceleratorIndex(char16_t key) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
      if (buttons_[i].mnemonic == key) return static_cast<int>(i);
    }
    return -1;
  }

  void ActivateAccelerator(char16_t key) {
    const int index = GetAcceleratorIndex(key);
    if (index < 0) return;
    SetAcceleratorVisibility(false);
    // The menu opens with its first item selected, and takes the keyboard.
    gtk_widget_mnemonic_activate(buttons_[index].widget, false);
  }

 private:
  struct Button {
    // Owned by the bar, and valid until the next Rebuild destroys it.
    GtkWidget* widget;
    char16_t mnemonic;
  };

  void SetModel(std::shared_ptr<MenuModel> model) {
    if (model_) model_->RemoveObserver(this);
    model_ = std::move(model);
    if (model_) model_->AddObserver(this);
  }

  void Rebuild() {
    // Closes an open menu before the button that it hangs from is destroyed.
    gtk_menu_shell_deactivate(GTK_MENU_SHELL(bar()));
    for (const Button& button : buttons_) gtk_widget_destroy(button.widget);
    buttons_.clear();
    // Choices made in the menus of the old buttons are dropped.
    generation_ = std::make_shared<char>();
    const MenuChosenCallback on_chosen =
        [generation = std::weak_ptr(generation_)](
            std::shared_ptr<MenuModel> model, int index) {
          // Posted, because the action may set another menu, and that would destroy the widgets
          // whose signal is still being handled. The task shares ownership of the model until it
          // has run.
          base::TaskRunner::Current()->PostTask(
              [generation, model = std::move(model), index] {
                // Checked when the task runs, not when the choice is made: if the model changed in
                // between, the index might mean another item.
                if (!generation.expired()) model->ActivatedAt(index);
              });
        };
    for (int i = 0; i < model_->GetItemCount(); ++i) {
      // Every item gets a button, but only a submenu opens anything.
      GtkWidget* const button = BuildBarItem(*model_, i, on_chosen);
      gtk_menu_shell_append(GTK_MENU_SHELL(bar()), button);
      buttons_.push_back({button, GetMnemonic(model_->GetLabelAt(i))});
    }
  }

  // MenuModel::Observer:
  void OnMenuChanged() override {
    // No token means that a rebuild is already on its way, so three changes in a row cause only
    // one.
    if (!generation_) return;
    // Outdates the choices at once, although the old buttons stay until the posted rebuild.
    generation_.reset();
    base::TaskRunner::Current()->PostTask(weak_factory_.Bind(&Impl::Rebuild));
  }

  // Holds a reference of its own, so the bar survives being taken out of a container.
  const base::GObjectPtr<GtkWidget> bar_{
      GTK_WIDGET(g_object_ref_sink(gtk_menu_bar_new()))};
  std::shared_ptr<MenuModel> model_;
  std::vector<Button> buttons_;
  // Lives as long as the buttons match the model.
  std::shared_ptr<char> generation_;
  base::WeakPtrFactory<Impl> weak_factory_{this};
};

MenuBar::MenuBar() : impl_(std::make_unique<Impl>()) {}

MenuBar::~MenuBar() = default;

View* MenuBar::view() const { return ToView(impl_->bar()); }

void MenuBar::SetMenu(std::shared_ptr<MenuModel> model) {
  impl_->SetMenu(std::move(model));
}

void MenuBar::SetAcceleratorVisibility(bool visible) {
  impl_->SetAcceleratorVisibility(visible);
}

int MenuBar::GetAcceleratorIndex(char16_t key) const {
  return impl_->GetAcceleratorIndex(key);
}

void MenuBar::ActivateAccelerator(char16_t key) {
  impl_->ActivateAccelerator(key);
}

}  // namespace desktop

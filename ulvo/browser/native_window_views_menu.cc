// The menu of a NativeWindowViews: its bar, which the Alt key may show and
// hide, and its accelerators. The page sees every key first, so the window acts
// only on those that the page had no use for.

#include "ulvo/browser/native_window_views.h"

namespace ulvo {
namespace {

constexpr int kAltKey = 0x12;

}  // namespace

NativeWindowViews::~NativeWindowViews() {
  if (menu_model_) menu_model_->RemoveObserver(this);
}

void NativeWindowViews::SetMenu(std::shared_ptr<desktop::MenuModel> model) {
  if (menu_model_) menu_model_->RemoveObserver(this);
  menu_model_ = std::move(model);
  accelerator_table_.clear();
  accelerators_stale_ = menu_model_ != nullptr;
  if (!menu_model_) {
    SetMenuBarVisibility(false);
    menu_bar_.reset();
    return;
  }
  menu_model_->AddObserver(this);
  if (!has_frame()) return;

  if (!menu_bar_) {
    const base::Size content_size = GetContentSize();
    menu_bar_ = std::make_unique<desktop::MenuBar>();
    if (!menu_bar_autohide_) {
      SetMenuBarVisibility(true);
      // The page keeps its size, and its limits grow by the bar.
      if (use_content_size_) {
        SetContentSizeConstraints(
            GetContentSizeConstraints().Converted([](const base::Size& size) {
              return base::Size{size.width,
                                size.height + MenuLayout::kMenuBarHeight};
            }));
        SetContentSize(content_size);
      }
    }
  }
  menu_bar_->SetMenu(menu_model_);
  widget_.Layout();
}

void NativeWindowViews::SetMenuBarVisibility(bool visible) {
  if (!menu_bar_ || visible == menu_bar_visible_) return;
  // An auto-hidden bar is there to be used from the keyboard.
  if (menu_bar_autohide_) menu_bar_->SetAcceleratorVisibility(visible);
  menu_bar_visible_ = visible;
  desktop::View* const bar = menu_bar_->view();
  layout_.SetMenuBar(visible ? bar : nullptr);
  if (visible) {
    widget_.AddView(bar);
  } else {
    widget_.RemoveView(bar);
  }
  widget_.Layout();
}

void NativeWindowViews::OnUnhandledKey(const desktop::KeyEvent& event) {
  const auto alive = GetWeakPtr();
  if (RunAccelerator(event) || !alive || !menu_bar_) return;
  HandleMenuBarKey(event);
}

bool NativeWindowViews::RunAccelerator(const desktop::KeyEvent& event) {
  if (!event.pressed || !menu_model_) return false;
  if (std::exchange(accelerators_stale_, false)) {
    accelerator_table_.clear();
    // The model answers through script, which may change it again.
    const std::shared_ptr<desktop::MenuModel> model = menu_model_;
    BuildAcceleratorTable(accelerator_table_, model);
  }
  return RunAcceleratorTableCommand(accelerator_table_,
                                    {event.key_code, event.modifiers});
}

void NativeWindowViews::HandleMenuBarKey(const desktop::KeyEvent& event) {
  if (menu_bar_visible_ && event.key_code == kAltKey) {
    menu_bar_->SetAcceleratorVisibility(event.pressed);
  }
  if (event.pressed && event.key_code != kAltKey &&
      event.modifiers == desktop::kAltDown) {
    const char16_t key = event.key_code;
    if (!menu_bar_visible_ && menu_bar_->GetAcceleratorIndex(key) >= 0) {
      SetMenuBarVisibility(true);
    }
    // The page may hand the release of Alt back after this press, and that
    // must not hide the bar again.
    menu_bar_alt_pressed_ = false;
    menu_bar_->ActivateAccelerator(key);
    return;
  }
  if (!menu_bar_autohide_) return;
  if (event.pressed && event.key_code == kAltKey) {
    menu_bar_alt_pressed_ = true;
  } else if (!event.pressed && event.key_code == kAltKey &&
             menu_bar_alt_pressed_) {
    menu_bar_alt_pressed_ = false;
    SetMenuBarVisibility(!menu_bar_visible_);
  } else {
    menu_bar_alt_pressed_ = false;
  }
}

}  // namespace ulvo

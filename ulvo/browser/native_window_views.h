// The native window on the desktop: it shows the page's view in a
// desktop::Window, and turns what happens to that into the window's events.

#pragma once

#include "platform/desktop/menu_bar.h"
#include "platform/desktop/window.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/ui/accelerator_table.h"
#include "ulvo/browser/ui/menu_layout.h"

namespace ulvo {

class NativeWindowViews : public NativeWindow,
                          private desktop::WindowDelegate,
                          private desktop::MenuModel::Observer {
 public:
  NativeWindowViews(quellmark::InspectableWebContents* contents,
                    const fenk::Dictionary& options);
  ~NativeWindowViews() override;

  // NativeWindow:
  void Focus() override;
  bool IsFocused() const override { return widget_.IsActive(); }
  void Show() override { ShowRestored(/*activate=*/true); }
  void ShowInactive() override { ShowRestored(/*activate=*/false); }
  void Hide() override { placement().Hide(); }
  bool IsVisible() const override { return placement().visible(); }
  void Maximize() override;
  void Unmaximize() override { Restore(); }
  bool IsMaximized() const override;
  void Minimize() override;
  void Restore() override;
  bool IsMinimized() const override { return placement().state().minimized; }
  void SetFullScreen(bool full_screen) override;
  bool IsFullScreen() const override { return placement().state().full_screen; }
  void SetBounds(const base::Rect& bounds) override;
  base::Rect GetBounds() const override;
  base::Size GetContentSize() const override;
  void Center() override;
  void SetContentSizeConstraints(const SizeConstraints& constraints) override;
  void SetResizable(bool resizable) override;
  bool IsResizable() const override { return placement().resizable(); }
  void SetAlwaysOnTop(bool on_top) override;
  bool IsAlwaysOnTop() const override {
    return placement().state().always_on_top;
  }
  void SetTitle(const std::string& title) override;
  std::string GetTitle() const override { return title_; }
  void FlashFrame(bool flash) override { widget_.SetUrgent(flash); }
  void SetSkipTaskbar(bool skip) override { widget_.SetSkipTaskbar(skip); }
  void SetBackgroundColor(const std::string& color) override;
  void SetVisibleOnAllWorkspaces(bool visible) override {
    widget_.SetVisibleOnAllWorkspaces(visible);
  }
  desktop::Window& GetNativeWindow() override { return widget_; }
  TaskbarHost& taskbar_host() override { return taskbar_host_; }
  void SetMenu(std::shared_ptr<desktop::MenuModel> model) override;
  void SetAutoHideMenuBar(bool auto_hide) override {
    menu_bar_autohide_ = auto_hide;
  }
  bool IsMenuBarAutoHide() const override { return menu_bar_autohide_; }
  void SetMenuBarVisibility(bool visible) override;
  bool IsMenuBarVisible() const override { return menu_bar_visible_; }

 private:
  enum class ShowState { kNormal, kMinimized, kMaximized, kFullScreen };

  desktop::WindowPlacement& placement() const { return widget_.placement(); }
  void ShowRestored(bool activate);
  void CenterWithSize(const base::Size& size);
  // How much larger the window is than its page.
  base::Size GetDecorationSize() const;
  ShowState GetShowState() const;
  // These answer false if an observer has closed the window.
  bool NotifyWindowMessage(const desktop::WindowMessage& message);
  bool NotifyWindowMove();
  bool NotifySizeMessage();
  bool HandleShowStateChange(ShowState before, ShowState now);
  // Answers whether an item ran; it may have closed the window.
  bool RunAccelerator(const desktop::KeyEvent& event);
  // The Alt key and mnemonics of the menu bar.
  void HandleMenuBarKey(const desktop::KeyEvent& event);

  // NativeWindow:
  void CloseImmediately() override { widget_.Destroy(); }
  void HandleKeyboardEvent(const desktop::KeyEvent& event) override {
    OnUnhandledKey(event);
  }
  base::Size ContentSizeToWindowSize(const base::Size& size) const override;
  base::Size WindowSizeToContentSize(const base::Size& size) const override;

  // desktop::WindowDelegate:
  base::Rect GetViewBounds(desktop::View* view,
                           const base::Size& client) override {
    return layout_.Layout(view, client);
  }
  desktop::HitCode HitTest(const base::Point& point) override;
  void OnCaptionDoubleClicked() override;
  void PreviewMessage(const desktop::WindowMessage& message) override;
  void OnCloseRequested() override;
  void OnActivationChanged(bool active) override;
  void OnPlacementChanged() override;
  // Keys that the page had no use for.
  void OnUnhandledKey(const desktop::KeyEvent& event) override;

  // desktop::MenuModel::Observer:
  void OnMenuChanged() override { accelerators_stale_ = true; }

  MenuLayout layout_;
  desktop::Window widget_;
  TaskbarHost taskbar_host_{widget_, *this};
  const bool use_content_size_;
  std::string title_;
  // As the observers last heard of them.
  ShowState last_window_state_ = ShowState::kNormal;
  base::Rect widget_bounds_;

  std::shared_ptr<desktop::MenuModel> menu_model_;
  // Only for a window with a frame, from its first menu until it has none.
  std::unique_ptr<desktop::MenuBar> menu_bar_;
  bool menu_bar_autohide_;
  bool menu_bar_visible_ = false;
  // Alt is down, and no other key has been since.
  bool menu_bar_alt_pressed_ = false;
  // Built again from the menu when a key needs it after a change, since its
  // positions would name other items by then.
  AcceleratorTable accelerator_table_;
  bool accelerators_stale_ = false;
};

}  // namespace ulvo

// A top-level window around one page: what does not depend on the desktop, such
// as its options, its size constraints and the sequence by which it closes. The
// script object owns it, and deletes it some time after it has closed. The page
// may go before the window does. UI thread only.
//
// Bounds include the frame. Whatever changes a window may run script, which may
// close it.

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "native_fenk/dictionary.h"
#include "platform/base/image.h"
#include "platform/base/observer_list.h"
#include "platform/base/timer.h"
#include "platform/base/user_data.h"
#include "platform/desktop/menu_model.h"
#include "platform/desktop/window.h"
#include "platform/engine/page_observer.h"
#include "quellmark/browser/inspectable_web_contents.h"
#include "ulvo/browser/native_window_observer.h"
#include "ulvo/browser/size_constraints.h"
#include "ulvo/browser/ui/taskbar_host.h"
#include "ulvo/common/api/api_messages.h"

namespace ulvo {

class NativeWindow : public base::SupportsUserData,
                     public engine::PageObserver {
 public:
  using CaptureCallback = std::function<void(const base::Bitmap&)>;

  // The window is hidden until ApplyOptions.
  static std::unique_ptr<NativeWindow> Create(
      quellmark::InspectableWebContents* contents,
      const fenk::Dictionary& options);
  ~NativeWindow() override;

  void ApplyOptions(const fenk::Dictionary& options);

  // Asks the observers and then the page; either may refuse.
  void Close() { HandleCloseRequest(); }
  // Closes the window without asking.
  void CloseContents();
  bool IsClosed() const { return is_closed_; }

  virtual void Focus() = 0;
  virtual bool IsFocused() const = 0;
  virtual void Show() = 0;
  virtual void ShowInactive() = 0;
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  virtual void Maximize() = 0;
  virtual void Unmaximize() = 0;
  virtual bool IsMaximized() const = 0;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual bool IsMinimized() const = 0;
  virtual void SetFullScreen(bool full_screen) = 0;
  virtual bool IsFullScreen() const = 0;
  // Kiosk mode shows the window full screen, and is a state of its own: full
  // screen asked for otherwise is not kiosk mode.
  void SetKiosk(bool kiosk) {
    kiosk_ = kiosk;
    SetFullScreen(kiosk);
  }
  bool IsKiosk() const { return kiosk_; }

  virtual void SetBounds(const base::Rect& bounds) = 0;
  virtual base::Rect GetBounds() const = 0;
  void SetSize(const base::Size& size);
  base::Size GetSize() const { return GetBounds().size(); }
  void SetPosition(const base::Point& position);
  base::Point GetPosition() const { return GetBounds().origin(); }
  void SetContentSize(const base::Size& size);
  virtual base::Size GetContentSize() const;
  virtual void Center() = 0;

  void SetSizeConstraints(const SizeConstraints& constraints);
  SizeConstraints GetSizeConstraints() const;
  virtual void SetContentSizeConstraints(const SizeConstraints& constraints);
  const SizeConstraints& GetContentSizeConstraints() const {
    return content_size_constraints_;
  }
  void SetMinimumSize(const base::Size& size);
  base::Size GetMinimumSize() const;
  void SetMaximumSize(const base::Size& size);
  base::Size GetMaximumSize() const;
  virtual void SetResizable(bool resizable) = 0;
  virtual bool IsResizable() const = 0;

  virtual void SetAlwaysOnTop(bool on_top) = 0;
  virtual bool IsAlwaysOnTop() const = 0;
  virtual void SetTitle(const std::string& title) = 0;
  virtual std::string GetTitle() const = 0;
  virtual void FlashFrame(bool flash) = 0;
  virtual void SetSkipTaskbar(bool skip) = 0;
  virtual void SetBackgroundColor(const std::string& color) = 0;
  virtual void SetVisibleOnAllWorkspaces(bool visible) = 0;
  virtual desktop::Window& GetNativeWindow() = 0;
  virtual TaskbarHost& taskbar_host() = 0;

  // A window with a frame shows the menu in a bar; any window answers the
  // accelerators of its items. Null removes it.
  virtual void SetMenu(std::shared_ptr<desktop::MenuModel> model) = 0;
  // An auto-hidden bar shows while the user has it open, from the Alt key.
  virtual void SetAutoHideMenuBar(bool auto_hide) = 0;
  virtual bool IsMenuBarAutoHide() const = 0;
  virtual void SetMenuBarVisibility(bool visible) = 0;
  virtual bool IsMenuBarVisible() const = 0;
  // A key that a page had no use for, handled as this window's own keys are:
  // the accelerators of its menu and the keys of its menu bar.
  virtual void HandleKeyboardEvent(const desktop::KeyEvent& event) = 0;

  // Whether the page has made `point` of its view a place to drag the window
  // by.
  bool IsDraggableAt(const base::Point& point) const;

  void FocusOnWebView();
  void BlurWebView();
  bool IsWebViewFocused() const;
  bool IsDevToolsFocused() const;
  // An empty `area` stands for the whole view. The callback is dropped if the
  // window is deleted first.
  void CapturePage(const base::Rect& area, CaptureCallback callback);

  // Every dialog that starts must also end. A window is not reported as
  // unresponsive while it has one.
  void SetModalDialogRunning(bool running) { dialogs_ += running ? 1 : -1; }
  bool HasModalDialog() const { return dialogs_ > 0; }

  // From the page's delegate.
  void RendererUnresponsive();
  void RendererResponsive();
  void NotifyWindowEnterHtmlFullScreen() {
    Notify(&NativeWindowObserver::OnWindowEnterHtmlFullScreen);
  }
  void NotifyWindowLeaveHtmlFullScreen() {
    Notify(&NativeWindowObserver::OnWindowLeaveHtmlFullScreen);
  }

  void AddObserver(NativeWindowObserver* observer) {
    observers_.AddObserver(observer);
  }
  void RemoveObserver(NativeWindowObserver* observer) {
    observers_.RemoveObserver(observer);
  }

  bool has_frame() const { return has_frame_; }
  bool transparent() const { return transparent_; }
  const base::Image& icon() const { return icon_; }
  // Both are null once the page is gone or the window has closed.
  using PageObserver::page;
  quellmark::InspectableWebContents* inspectable_web_contents() const {
    return page() ? inspectable_web_contents_ : nullptr;
  }

  base::WeakPtr<NativeWindow> GetWeakPtr() const {
    return weak_factory_.GetWeakPtr();
  }

 protected:
  NativeWindow(quellmark::InspectableWebContents* contents,
               const fenk::Dictionary& options);

  // Takes the window off the desktop.
  virtual void CloseImmediately() = 0;
  virtual base::Size ContentSizeToWindowSize(const base::Size& size) const = 0;
  virtual base::Size WindowSizeToContentSize(const base::Size& size) const = 0;

  void HandleCloseRequest();

  // Tells the observers, and answers whether the window is still open.
  template <typename Method, typename... Args>
  bool Notify(Method method, const Args&... args) {
    const auto alive = GetWeakPtr();
    observers_.Notify(method, args...);
    return alive && !is_closed_;
  }

 private:
  void ApplySizeOptions(const fenk::Dictionary& options);
  void ScheduleUnresponsiveEvent(std::chrono::milliseconds delay);
  void NotifyWindowUnresponsive();
  void NotifyWindowClosed();
  void UpdateDraggableRegions(std::vector<DraggableRegion> regions);

  // engine::PageObserver:
  void OnMessageReceived(const ipc::Message& message) override;
  void BeforeUnloadCancelled() override;
  void PageDestroyed() override;

  const bool has_frame_;
  const bool transparent_;
  const base::Image icon_;
  quellmark::InspectableWebContents* const inspectable_web_contents_;
  SizeConstraints content_size_constraints_;
  // In CSS pixels. Each is laid over those before it.
  std::vector<DraggableRegion> draggable_regions_;
  bool is_closed_ = false;
  // The observers have agreed to close, and the page has yet to.
  bool is_closing_ = false;
  bool kiosk_ = false;
  int dialogs_ = 0;
  base::Timer unresponsive_timer_;
  base::ObserverList<NativeWindowObserver> observers_;
  base::WeakPtrFactory<NativeWindow> weak_factory_{this};
};

}  // namespace ulvo

// What a window shows for an inspectable page: the page, with the developer
// tools docked behind it, or else the page alone while the tools have a window
// of their own. The inspectable page owns it. UI thread.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/image.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/layered_view.h"
#include "platform/desktop/window.h"
#include "quellmark/browser/devtools_contents_resizing_strategy.h"

namespace quellmark {

class InspectableWebContents;

// The page object hears of the tools through this. Any call may destroy the
// inspectable page.
class InspectableWebContentsViewDelegate {
 public:
  virtual void OnDevToolsFocused() {}
  virtual void OnDevToolsOpened() {}
  virtual void OnDevToolsClosed() {}
  virtual base::Image GetDevToolsWindowIcon() { return {}; }

 protected:
  ~InspectableWebContentsViewDelegate() = default;
};

class InspectableWebContentsView : private desktop::WindowDelegate {
 public:
  explicit InspectableWebContentsView(InspectableWebContents& owner);
  ~InspectableWebContentsView();

  void SetDelegate(InspectableWebContentsViewDelegate* delegate) {
    delegate_ = delegate;
  }
  InspectableWebContentsViewDelegate* GetDelegate() const { return delegate_; }

  desktop::View* GetView() const { return layered_.view(); }

  // Each tells the delegate, when the tools were hidden or showing before.
  void ShowDevTools();
  void CloseDevTools();
  bool IsDevToolsViewShowing() const { return devtools_visible_; }
  bool IsDevToolsViewFocused() const;
  // Moves the tools, or shows them where asked if they were hidden.
  void SetIsDocked(bool docked);
  void SetContentsResizingStrategy(
      const DevToolsContentsResizingStrategy& strategy);
  void SetTitle(const std::string& title);
  // Where the page goes, within where it would be, while a device is
  // emulated. None lays it out as usual.
  void SetEmulatedBounds(std::optional<base::Rect> bounds);

 private:
  // The delegate is not told of these.
  void ShowDevToolsView();
  void HideDevToolsView();
  base::Rect LayOutPage(const base::Size& size) const;
  desktop::View* DevToolsView() const;

  // desktop::WindowDelegate, of the undocked window:
  base::Rect GetViewBounds(desktop::View* view,
                           const base::Size& client) override {
    return {0, 0, client.width, client.height};
  }
  void OnCloseRequested() override;
  void OnActivationChanged(bool active) override;
  void OnPlacementChanged() override {}
  // Keys that the undocked tools had no use for.
  void OnUnhandledKey(const desktop::KeyEvent& event) override;

  InspectableWebContents& owner_;
  InspectableWebContentsViewDelegate* delegate_ = nullptr;
  desktop::LayeredView layered_;
  std::unique_ptr<desktop::Window> devtools_window_;
  std::string title_ = "Developer Tools";
  DevToolsContentsResizingStrategy strategy_;
  std::optional<base::Rect> emulated_bounds_;
  bool devtools_visible_ = false;
  base::WeakPtrFactory<InspectableWebContentsView> weak_factory_{this};
};

}  // namespace quellmark

#include "quellmark/browser/inspectable_web_contents_view.h"

#include "platform/base/task_runner.h"
#include "quellmark/browser/inspectable_web_contents.h"

namespace quellmark {

InspectableWebContentsView::InspectableWebContentsView(
    InspectableWebContents& owner)
    : owner_(owner),
      layered_([this](const base::Size& size) { return LayOutPage(size); }) {
  layered_.SetFront(owner_.GetWebContents()->GetView());
  // Told after the focus has moved, since the delegate may close the tools.
  layered_.SetBackFocusedCallback([this] {
    base::TaskRunner::Current()->PostTask([alive = weak_factory_.GetWeakPtr()] {
      if (alive && alive->devtools_visible_ && !alive->devtools_window_ &&
          alive->delegate_) {
        alive->delegate_->OnDevToolsFocused();
      }
    });
  });
}

InspectableWebContentsView::~InspectableWebContentsView() {
  if (devtools_window_) {
    owner_.SaveDevToolsBounds(devtools_window_->placement().bounds());
    devtools_window_->Destroy();
  }
  layered_.SetBack(nullptr);
  layered_.SetFront(nullptr);
}

desktop::View* InspectableWebContentsView::DevToolsView() const {
  engine::Page* const page = owner_.GetDevToolsWebContents();
  return page ? page->GetView() : nullptr;
}

base::Rect InspectableWebContentsView::LayOutPage(
    const base::Size& size) const {
  const base::Rect area =
      !devtools_visible_ || devtools_window_
          ? base::Rect{0, 0, size.width, size.height}
          : ApplyDevToolsContentsResizingStrategy(strategy_, size).contents;
  if (!emulated_bounds_) return area;
  const base::Rect& wanted = *emulated_bounds_;
  const int x = std::clamp(wanted.x, 0, area.width);
  const int y = std::clamp(wanted.y, 0, area.height);
  return {area.x + x, area.y + y, std::min(wanted.width, area.width - x),
          std::min(wanted.height, area.height - y)};
}

void InspectableWebContentsView::SetEmulatedBounds(
    std::optional<base::Rect> bounds) {
  emulated_bounds_ = bounds;
  layered_.Relayout();
}

void InspectableWebContentsView::ShowDevTools() {
  if (devtools_visible_) return;
  ShowDevToolsView();
  if (delegate_) delegate_->OnDevToolsOpened();
}

void InspectableWebContentsView::CloseDevTools() {
  if (!devtools_visible_) return;
  HideDevToolsView();
  if (delegate_) delegate_->OnDevToolsClosed();
}

void InspectableWebContentsView::ShowDevToolsView() {
  devtools_visible_ = true;
  if (devtools_window_) {
    devtools_window_->AddView(DevToolsView());
    devtools_window_->Layout();
    devtools_window_->placement().SetBounds(owner_.GetDevToolsBounds());
    devtools_window_->placement().Show({}, true);
  } else {
    layered_.SetBack(DevToolsView());
    owner_.GetDevToolsWebContents()->Focus();
  }
  layered_.Relayout();
}

void InspectableWebContentsView::HideDevToolsView() {
  devtools_visible_ = false;
  if (devtools_window_) {
    owner_.SaveDevToolsBounds(devtools_window_->placement().bounds());
    devtools_window_->Destroy();
    devtools_window_.reset();
  } else {
    layered_.SetBack(nullptr);
  }
  layered_.Relayout();
}

bool InspectableWebContentsView::IsDevToolsViewFocused() const {
  // Undocked, the tools fill their own window.
  if (devtools_window_)
    return devtools_visible_ && devtools_window_->IsActive();
  return layered_.HasFocus();
}

void InspectableWebContentsView::SetIsDocked(bool docked) {
  // Tools that move stay open: the delegate hears only of tools that were
  // hidden and now show.
  const bool was_visible = devtools_visible_;
  if (was_visible) HideDevToolsView();
  if (!owner_.GetDevToolsWebContents()) return;
  if (!docked) {
    devtools_window_ = std::make_unique<desktop::Window>(
        static_cast<desktop::WindowDelegate*>(this), desktop::Window::Style{});
    devtools_window_->SetTitle(title_ = "Developer Tools");
    if (delegate_) {
      if (const base::Image icon = delegate_->GetDevToolsWindowIcon();
          !icon.IsEmpty()) {
        devtools_window_->SetIcon(icon);
      }
    }
  }
  ShowDevToolsView();
  if (!was_visible && delegate_) delegate_->OnDevToolsOpened();
}

void InspectableWebContentsView::SetContentsResizingStrategy(
    const DevToolsContentsResizingStrategy& strategy) {
  strategy_ = strategy;
  layered_.Relayout();
}

void InspectableWebContentsView::SetTitle(const std::string& title) {
  if (!devtools_window_) return;
  title_ = title;
  devtools_window_->SetTitle(title_);
}

void InspectableWebContentsView::OnCloseRequested() { owner_.CloseDevTools(); }

void InspectableWebContentsView::OnUnhandledKey(
    const desktop::KeyEvent& event) {
  owner_.HandleDevToolsKey(event);
}

void InspectableWebContentsView::OnActivationChanged(bool active) {
  if (active && delegate_) delegate_->OnDevToolsFocused();
}

}  // namespace quellmark

#include "ulvo/browser/common_web_contents_delegate.h"

#include "services/color_chooser/color_chooser.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/browser/owner_window_link.h"
#include "ulvo/browser/web_dialog_helper.h"

namespace ulvo {

void CommonWebContentsDelegate::InitWithWebContents(
    std::unique_ptr<engine::Page> page) {
  page->SetDelegate(this);
  web_contents_ =
      std::make_unique<quellmark::InspectableWebContents>(std::move(page));
}

void CommonWebContentsDelegate::DestroyWebContents() {
  // Taken out first: the page's last notification may destroy this object.
  if (const auto doomed = std::move(web_contents_))
    doomed->GetWebContents()->SetDelegate(nullptr);
}

void CommonWebContentsDelegate::SetOwnerWindow(engine::Page& page,
                                               NativeWindow* window) {
  owner_window_ = window->GetWeakPtr();
  page.EmplaceUserData<OwnerWindowLink>().window = owner_window_;
}

engine::Page* CommonWebContentsDelegate::GetWebContents() const {
  return web_contents_ ? web_contents_->GetWebContents() : nullptr;
}

void CommonWebContentsDelegate::RunFileChooser(
    engine::Page& page, const engine::FileChooserParams& params,
    engine::FileChooserCallback callback) {
  ShowFileChooser(page, GetOwnerWindow(), params, std::move(callback));
}

std::unique_ptr<engine::ColorChooser>
CommonWebContentsDelegate::OpenColorChooser(
    engine::Page& page, base::Rgb initial,
    engine::ColorChooser::Callback callback) {
  return color_chooser::ShowColorChooser(page, initial, std::move(callback));
}

void CommonWebContentsDelegate::EnterFullscreenModeForTab(engine::Page& page) {
  const auto window = owner_window_;
  if (window) SetHtmlApiFullscreen(true);
  if (window) window->NotifyWindowEnterHtmlFullScreen();
}

void CommonWebContentsDelegate::ExitFullscreenModeForTab(engine::Page& page) {
  const auto window = owner_window_;
  if (window) SetHtmlApiFullscreen(false);
  if (window) window->NotifyWindowLeaveHtmlFullScreen();
}

void CommonWebContentsDelegate::SetHtmlApiFullscreen(bool enter) {
  if (enter) native_fullscreen_ = owner_window_->IsFullScreen();
  if (!native_fullscreen_) owner_window_->SetFullScreen(enter);
}

}  // namespace ulvo

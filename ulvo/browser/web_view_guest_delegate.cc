#include "ulvo/browser/web_view_guest_delegate.h"

#include "platform/engine/page.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/web_view_manager.h"

namespace ulvo {
namespace {

constexpr base::Size kDefaultSize = {300, 300};
constexpr uint32_t kOpaqueBackground = 0xFFFFFFFF;
constexpr uint32_t kTransparentBackground = 0;

}  // namespace

WebViewGuestDelegate::WebViewGuestDelegate() = default;

WebViewGuestDelegate::~WebViewGuestDelegate() = default;

void WebViewGuestDelegate::Initialize(api::WebContents& api_web_contents) {
  api_web_contents_ = &api_web_contents;
  Observe(api_web_contents.page());
}

void WebViewGuestDelegate::Destroy() {
  if (engine::GuestHost* host = std::exchange(guest_host_, nullptr))
    host->WillDestroy();
}

void WebViewGuestDelegate::SetSize(const SizeParameters& parameters) {
  bool enable = parameters.enable_auto_size.value_or(auto_size_enabled_);
  const base::Size min = parameters.min_size.value_or(min_auto_size_);
  const base::Size max = parameters.max_size.value_or(max_auto_size_);
  if (parameters.normal_size) normal_size_ = *parameters.normal_size;

  min_auto_size_ = {std::min(min.width, max.width),
                    std::min(min.height, max.height)};
  max_auto_size_ = {std::max(max.width, min.width),
                    std::max(max.height, min.height)};
  enable = enable && !min_auto_size_.IsEmpty() && !max_auto_size_.IsEmpty();

  if (enable) {
    if (guest_host_)
      guest_host_->EnableAutoResize(min_auto_size_, max_auto_size_);
    normal_size_ = {};
    auto_size_enabled_ = true;
    return;
  }
  const base::Size default_size = GetDefaultSize();
  if (normal_size_.width > 0 && normal_size_.height <= 0)
    normal_size_.height = default_size.height;
  if (normal_size_.height > 0 && normal_size_.width <= 0)
    normal_size_.width = default_size.width;
  const base::Size new_size = !normal_size_.IsEmpty()  ? normal_size_
                              : !guest_size_.IsEmpty() ? guest_size_
                                                       : default_size;
  const base::Size old_size = std::exchange(guest_size_, new_size);
  if (!std::exchange(auto_size_enabled_, false)) {
    if (guest_host_) guest_host_->SizeContents(new_size);
    return;
  }
  if (guest_host_) guest_host_->DisableAutoResize(new_size);
  // Last, since a listener may destroy the guest, and this with it.
  GuestSizeChangedDueToAutoSize(old_size, new_size);
}

void WebViewGuestDelegate::SetAllowTransparency(bool allow) {
  if (guest_opaque_ != allow) return;
  guest_opaque_ = !allow;
  if (page()) ApplyBackground();
}

void WebViewGuestDelegate::WillAttach(engine::Page& embedder,
                                      int element_instance_id,
                                      bool is_full_page_plugin,
                                      std::function<void()> completion) {
  embedder_web_contents_ = embedder.GetWeakPtr();
  is_full_page_plugin_ = is_full_page_plugin;
  if (guest_host_ && auto_size_enabled_)
    guest_host_->EnableAutoResize(min_auto_size_, max_auto_size_);
  completion();
}

void WebViewGuestDelegate::DidAttach() {
  if (api_web_contents_) api_web_contents_->Emit("did-attach");
}

void WebViewGuestDelegate::GuestSizeChanged(const base::Size& new_size) {
  if (!auto_size_enabled_) return;
  const base::Size old_size = std::exchange(guest_size_, new_size);
  if (old_size != new_size) GuestSizeChangedDueToAutoSize(old_size, new_size);
}

void WebViewGuestDelegate::RenderViewReady() { ApplyBackground(); }

void WebViewGuestDelegate::DidCommitProvisionalLoadForFrame(
    const base::Url& url, bool is_main_frame) {
  if (api_web_contents_)
    api_web_contents_->Emit("load-commit", url.spec(), is_main_frame);
}

void WebViewGuestDelegate::PageDestroyed() {
  guest_host_ = nullptr;
  if (auto* manager = static_cast<WebViewManager*>(
          page()->browser_context().GetGuestManager()))
    manager->RemovePage(*page());
}

base::Size WebViewGuestDelegate::GetDefaultSize() const { return kDefaultSize; }

void WebViewGuestDelegate::ApplyBackground() {
  page()->SetBackgroundColor(guest_opaque_ ? kOpaqueBackground
                                           : kTransparentBackground);
}

void WebViewGuestDelegate::GuestSizeChangedDueToAutoSize(
    const base::Size& old_size, const base::Size& new_size) {
  if (api_web_contents_) {
    api_web_contents_->Emit("size-changed", old_size.width, old_size.height,
                            new_size.width, new_size.height);
  }
}

}  // namespace ulvo

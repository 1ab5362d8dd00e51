// What the engine asks about one guest page, and what happens to it: it emits
// "did-attach", "load-commit" and "size-changed" on the guest's page object,
// and carries out automatic sizing and transparency. The page object owns it
// and outlives its page. UI thread.

#pragma once

#include <optional>

#include "platform/base/geometry.h"
#include "platform/engine/guest_delegate.h"
#include "platform/engine/page_observer.h"

namespace ulvo {

namespace api {
class WebContents;
}

class WebViewGuestDelegate final : public engine::GuestDelegate,
                                   private engine::PageObserver {
 public:
  struct SizeParameters {
    std::optional<bool> enable_auto_size;
    std::optional<base::Size> min_size;
    std::optional<base::Size> max_size;
    std::optional<base::Size> normal_size;
  };

  WebViewGuestDelegate();
  WebViewGuestDelegate(const WebViewGuestDelegate&) = delete;
  ~WebViewGuestDelegate() override;

  // Once the guest's page exists.
  void Initialize(api::WebContents& api_web_contents);
  // Before the guest's page is destroyed.
  void Destroy();

  void SetSize(const SizeParameters& parameters);
  void SetAllowTransparency(bool allow);

  // engine::GuestDelegate:
  void WillAttach(engine::Page& embedder, int element_instance_id,
                  bool is_full_page_plugin,
                  std::function<void()> completion) override;
  void DidAttach() override;
  engine::Page* GetOwnerWebContents() const override {
    return embedder_web_contents_.get();
  }
  void GuestSizeChanged(const base::Size& new_size) override;
  void SetGuestHost(engine::GuestHost* guest_host) override {
    guest_host_ = guest_host;
  }

 private:
  // engine::PageObserver, of the guest:
  void RenderViewReady() override;
  void DidCommitProvisionalLoadForFrame(const base::Url& url,
                                        bool is_main_frame) override;
  void PageDestroyed() override;

  base::Size GetDefaultSize() const;
  void ApplyBackground();
  void GuestSizeChangedDueToAutoSize(const base::Size& old_size,
                                     const base::Size& new_size);

  bool guest_opaque_ = true;
  base::WeakPtr<engine::Page> embedder_web_contents_;
  base::Size guest_size_;
  engine::GuestHost* guest_host_ = nullptr;
  bool auto_size_enabled_ = false;
  base::Size max_auto_size_;
  base::Size min_auto_size_;
  base::Size normal_size_;
  bool is_full_page_plugin_ = false;
  api::WebContents* api_web_contents_ = nullptr;
};

}  // namespace ulvo

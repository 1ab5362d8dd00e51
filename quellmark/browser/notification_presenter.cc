/*
 * Keeps a list of toasts, each tying one desktop notification to the delegate that informs the
 * page. ShowNotification first retires the toast that the new one replaces, then adds and shows
 * its own. Desktop events go to the toast, which passes them to the delegate and, when they end
 * it, has the presenter destroy it through Remove.
 */
#include "quellmark/browser/notification_presenter.h"

#include <algorithm>

#include "platform/base/weak_ptr.h"
#include "platform/desktop/notification.h"
#include "quellmark/browser/browser_client.h"

namespace quellmark {

// One notification on the desktop; it lives until the first event that ends
// it.
class NotificationPresenter::Toast final
    : private desktop::NotificationDelegate {
 public:
  Toast(NotificationPresenter& owner, const engine::BrowserContext& context,
        std::string origin, std::string tag,
        std::unique_ptr<engine::NotificationDelegate> delegate)
      : owner_(owner),
        context_(&context),
        origin_(std::move(origin)),
        tag_(std::move(tag)),
        delegate_(std::move(delegate)) {}

  void Show(const engine::NotificationData& data, const base::Image& icon) {
    notification_.Show(BrowserClient::Get().GetApplicationName(), data.title,
                       data.body, icon);
  }

  // The desktop then reports it closed.
  void Dismiss() { notification_.Close(); }

  // Whether a notification with `tag` replaces this one.
  bool IsReplacedBy(const engine::BrowserContext& context,
                    const std::string& origin, const std::string& tag) const {
    // An empty tag replaces nothing, so untagged notifications pile up. The same origin and tag in
    // two browser contexts are two separate notifications.
    return !tag.empty() && &context == context_ && origin == origin_ &&
           tag == tag_;
  }

  // It is gone, as far as the page can tell.
  void Replace() { delegate_->NotificationClosed(); }

  base::WeakPtr<Toast> GetWeakPtr() const { return weak_factory_.GetWeakPtr(); }

 private:
  // desktop::NotificationDelegate:
  void OnNotificationShown() override { delegate_->NotificationDisplayed(); }

  void OnNotificationFailed() override {
    delegate_->NotificationFailed();
    // Destroys this toast and its delegate, so the page is told first and nothing may follow. The
    // same holds for a click and a close.
    owner_.Remove(this);
  }

  void OnNotificationClicked() override {
    delegate_->NotificationClick();
    owner_.Remove(this);
  }

  void OnNotificationClosed(CloseReason reason) override {
    delegate_->NotificationClosed();
    owner_.Remove(this);
  }

  NotificationPresenter& owner_;
  // Compared only; the context may be gone.
  const engine::BrowserContext* const context_;
  const std::string origin_;
  const std::string tag_;
  const std::unique_ptr<engine::NotificationDelegate> delegate_;
  // Declared after delegate_ and so destroyed before it.
  desktop::Notification notification_{*this};
  base::WeakPtrFactory<Toast> weak_factory_{this};
};

std::unique_ptr<NotificationPresenter> NotificationPresenter::Create() {
  // Whether the desktop has a notification server shows at each notification.
  return std::make_unique<NotificationPresenter>();
}

NotificationPresenter::NotificationPresenter() = default;

// Defined here because destroying the list needs the complete Toast, which the header only
// declares.
NotificationPresenter::~NotificationPresenter() = default;

void NotificationPresenter::ShowNotification(
    const engine::BrowserContext& context, const std::string& origin,
    const engine::NotificationData& data, const base::Image& icon,
    std::unique_ptr<engine::NotificationDelegate> delegate,
    engine::NotificationService::Cancel* cancel) {
  // The first match is enough: each new toast removes its predecessor, so no two in the list share
  // context, origin and a non-empty tag.
  const auto replaced =
      std::ranges::find_if(toasts_, [&](const std::unique_ptr<Toast>& toast) {
        return toast->IsReplacedBy(context, origin, data.tag);
      });
  if (replaced != toasts_.end()) {
    // Taken out of the list before the page hears of it, yet alive until the end of this block, so
    // Replace can still use its delegate.
    const std::unique_ptr<Toast> old = std::move(*replaced);
    toasts_.erase(replaced);
    old->Replace();
  }

  Toast& toast = *toasts_.emplace_back(std::make_unique<Toast>(
      *this, context, origin, data.tag, std::move(delegate)));
  // The caller may keep this longer than the toast lives, hence the weak pointer; cancelling then
  // does nothing.
  if (cancel) {
    *cancel = [toast = toast.GetWeakPtr()] {
      if (toast) toast->Dismiss();
    };
  }
  // Comes last: if showing fails within this call, Remove destroys the toast.
  toast.Show(data, icon);
}

void NotificationPresenter::Remove(Toast* toast) {
  const auto found =
      std::ranges::find_if(toasts_, [toast](const std::unique_ptr<Toast>& own) {
        return own.get() == toast;
      });
  // A toast no longer in the list, such as a replaced one, is passed over.
  if (found != toasts_.end()) toasts_.erase(found);
}

}  // namespace quellmark

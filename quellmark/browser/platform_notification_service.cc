/*
 * Hands each page notification to a presenter that is created when first needed.
 */
#include "quellmark/browser/platform_notification_service.h"

namespace quellmark {

PlatformNotificationService& PlatformNotificationService::GetInstance() {
  // Never deleted, so no destructor runs at exit while something might still use it.
  static auto* const service = new PlatformNotificationService;
  return *service;
}

NotificationPresenter* PlatformNotificationService::notification_presenter() {
  if (!presenter_) presenter_ = NotificationPresenter::Create();
  return presenter_.get();
}

void PlatformNotificationService::DisplayNotification(
    engine::BrowserContext& context, const std::string& origin,
    const base::Image& icon, const engine::NotificationData& data,
    std::unique_ptr<engine::NotificationDelegate> delegate, Cancel* cancel) {
  NotificationPresenter* const presenter = notification_presenter();
  // The delegate has not been moved yet, so the page can still be told of the failure.
  if (!presenter) return delegate->NotificationFailed();
  presenter->ShowNotification(context, origin, data, icon, std::move(delegate),
                              cancel);
}

}  // namespace quellmark

// What the shell answers to the pages' notifications: they are always allowed,
// and each becomes a desktop notification. One for the process, made on first
// use. UI thread.

#pragma once

#include <memory>

#include "platform/engine/notification_service.h"
#include "quellmark/browser/notification_presenter.h"

namespace quellmark {

class PlatformNotificationService : public engine::NotificationService {
 public:
  static PlatformNotificationService& GetInstance();

  // Null while none can be made; it is tried again at the next call.
  NotificationPresenter* notification_presenter();

  // engine::NotificationService:
  void DisplayNotification(
      engine::BrowserContext& context, const std::string& origin,
      const base::Image& icon, const engine::NotificationData& data,
      std::unique_ptr<engine::NotificationDelegate> delegate,
      Cancel* cancel) override;

 private:
  std::unique_ptr<NotificationPresenter> presenter_;
};

}  // namespace quellmark

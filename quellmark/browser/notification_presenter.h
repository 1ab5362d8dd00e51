// Shows the pages' notifications on the desktop, each until it is clicked,
// closed or replaced by a later one of the same origin and tag. Owned by the
// PlatformNotificationService. UI thread.

#pragma once

#include <list>
#include <memory>
#include <string>

#include "platform/engine/notification_service.h"

namespace quellmark {

class NotificationPresenter {
 public:
  static std::unique_ptr<NotificationPresenter> Create();

  NotificationPresenter();
  NotificationPresenter(const NotificationPresenter&) = delete;
  ~NotificationPresenter();

  void ShowNotification(const engine::BrowserContext& context,
                        const std::string& origin,
                        const engine::NotificationData& data,
                        const base::Image& icon,
                        std::unique_ptr<engine::NotificationDelegate> delegate,
                        engine::NotificationService::Cancel* cancel);

 private:
  class Toast;

  void Remove(Toast* toast);

  std::list<std::unique_ptr<Toast>> toasts_;
};

}  // namespace quellmark

// Shows the notifications of one renderer's pages through the product's
// notification service, and tells the renderer what becomes of them. Each icon
// is loaded first, through the page's request context, so that it may come from
// the application's own schemes and archives. It lives as long as the channel
// to that renderer, and takes its notifications down when it goes. UI thread.

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/base/weak_ptr.h"
#include "platform/engine/browser_context.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/notification_service.h"
#include "platform/ipc/channel.h"

namespace engine {

class NotificationRequests {
 public:
  NotificationRequests(ipc::Channel& channel, BrowserContext& context,
                       uint64_t page_id);
  NotificationRequests(const NotificationRequests&) = delete;
  ~NotificationRequests();

  // Answers whether the message is one of notifications.
  bool OnMessage(const ipc::Message& message);

 private:
  class Delegate;
  class IconLoader;

  // Takes down what is showing when it goes.
  struct Notification {
    ~Notification();
    std::unique_ptr<IconLoader> icon_loader;
    NotificationService::Cancel cancel;
  };

  void Show(int id, const std::string& origin, const std::string& title,
            const std::string& body, const std::string& tag,
            const std::string& icon_url);
  void Display(int id, const std::string& origin, const NotificationData& data,
               const base::Image& icon);
  void Close(int id);
  // Sends the event, and forgets a notification that it ends.
  void Report(int id, NotificationEvent event);

  ipc::Channel& channel_;
  BrowserContext& context_;
  const uint64_t page_id_;
  std::map<int, Notification> notifications_;
  base::WeakPtrFactory<NotificationRequests> weak_factory_{this};
};

}  // namespace engine

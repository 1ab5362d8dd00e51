// How the pages' notifications reach the desktop. The product hands the engine
// a service through BrowserClient; the engine gives each notification a
// delegate, which carries what becomes of it back to the page's Notification.
// UI thread.

#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/base/image.h"
#include "platform/base/url.h"

namespace engine {

class BrowserContext;

struct NotificationData {
  std::string title;
  std::string body;
  // A page's later notification of the same origin and tag replaces this one.
  std::string tag;
  // The icon, which the engine has loaded already, came from here.
  base::Url icon_url;
};

// Each operation but "displayed" ends the notification: nothing else follows.
class NotificationDelegate {
 public:
  virtual ~NotificationDelegate() = default;

  virtual void NotificationDisplayed() = 0;
  // It could not be shown.
  virtual void NotificationFailed() = 0;
  virtual void NotificationClick() = 0;
  virtual void NotificationClosed() = 0;
};

class NotificationService {
 public:
  // Takes the notification down, if it still exists. It may be run at most
  // once, and then it tells the delegate that the notification has closed.
  using Cancel = std::function<void()>;

  virtual ~NotificationService() = default;

  // `icon` is empty when the page gave none or it could not be loaded. The
  // service owns the delegate, and may delete it at once. With `cancel`, the
  // service sets it.
  virtual void DisplayNotification(
      BrowserContext& context, const std::string& origin,
      const base::Image& icon, const NotificationData& data,
      std::unique_ptr<NotificationDelegate> delegate, Cancel* cancel) = 0;
};

}  // namespace engine

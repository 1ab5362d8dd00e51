// A notification on the desktop, shown by the freedesktop notification server:
// at most one for each object, which the next one replaces; several objects
// show several. A click ends it. Without a server, showing fails at once, and a
// server that does not answer fails it after a while. The owner holds it, and
// may destroy it from within a notification of its delegate. UI thread.

#pragma once

#include <memory>
#include <string>

#include "platform/base/image.h"

namespace desktop {

class NotificationDelegate {
 public:
  // The server's reasons.
  enum class CloseReason { kExpired = 1, kDismissed, kClosedByCall, kOther };

  virtual void OnNotificationShown() = 0;
  // There is no server, or it refused.
  virtual void OnNotificationFailed() = 0;
  virtual void OnNotificationClicked() = 0;
  virtual void OnNotificationClosed(CloseReason reason) = 0;

 protected:
  virtual ~NotificationDelegate() = default;
};

class Notification {
 public:
  explicit Notification(NotificationDelegate& delegate);
  Notification(const Notification&) = delete;
  // Takes down what is showing.
  ~Notification();

  // `body` is plain text. Without an icon the server shows its information
  // icon. The server names `application` as the sender.
  void Show(const std::string& application, const std::string& title,
            const std::string& body, const base::Image& icon);
  // Takes down what is showing, or about to show, which the server then
  // reports as closed by the call.
  void Close();

 private:
  class Impl;

  const std::unique_ptr<Impl> impl_;
};

}  // namespace desktop

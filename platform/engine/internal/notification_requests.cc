/*
 * Keeps a map entry for each notification from its show message until an event ends it. Show loads
 * the icon if its URL is valid, Display hands the notification to the service with a Delegate, and
 * the Delegate's calls come back through Report, which passes them to the renderer. An entry has
 * icon_loader set while the icon loads, and may have cancel set once the service has it. The
 * service may end a notification during a call, so later steps look the id up again.
 */
#include "platform/engine/internal/notification_requests.h"

#include "platform/base/image_codecs.h"
#include "platform/engine/browser_client.h"
#include "platform/net/body_fetcher.h"

namespace engine {
namespace {

// The size in pixels that desktop notifications show icons at, at most.
constexpr int kIconSide = 128;

}  // namespace

// Knows its notification by id only and its owner weakly, so the service may keep it for longer
// than either.
class NotificationRequests::Delegate final : public NotificationDelegate {
 public:
  Delegate(base::WeakPtr<NotificationRequests> owner, int id)
      : owner_(std::move(owner)), id_(id) {}

  // NotificationDelegate:
  void NotificationDisplayed() override { Report(kNotificationShown); }
  void NotificationFailed() override { Report(kNotificationFailed); }
  void NotificationClick() override { Report(kNotificationClicked); }
  void NotificationClosed() override { Report(kNotificationClosed); }

 private:
  void Report(NotificationEvent event) {
    if (owner_) owner_->Report(id_, event);
  }

  const base::WeakPtr<NotificationRequests> owner_;
  const int id_;
};

// Answers once, with an empty image for whatever fails.
class NotificationRequests::IconLoader {
 public:
  IconLoader(BrowserContext& context, net::RequestInfo request,
             std::function<void(base::Image)> done)
      : done_(std::move(done)),
        fetcher_(context.GetRequestContext(), std::move(request),
                 BrowserClient::Get().GetLimits().notification_icon_size,
                 BrowserClient::Get().GetLimits().notification_icon_time,
                 [this](const net::BodyFetcher::Result& result) {
                   Finish(result);
                 }) {}

 private:
  // The callback may destroy this.
  void Finish(const net::BodyFetcher::Result& result) {
    base::Image icon;
    // A missing icon does not stop the notification: after a 404, or an oversized body, an empty
    // image is passed on.
    if (result.outcome == net::BodyFetcher::Result::Outcome::kComplete &&
        result.status >= 200 && result.status <= 299) {
      icon = base::Image(base::DecodeImage(result.body, kIconSide));
    }
    // Moved out first, so that the function outlives this loader while it runs.
    std::exchange(done_, nullptr)(std::move(icon));
  }

  std::function<void(base::Image)> done_;
  net::BodyFetcher fetcher_;
};

NotificationRequests::NotificationRequests(ipc::Channel& channel,
                                           BrowserContext& context,
                                           uint64_t page_id)
    : channel_(channel), context_(context), page_id_(page_id) {}

NotificationRequests::Notification::~Notification() {
  // Report clears cancel for a notification that has ended, so this takes down only those still
  // with the service.
  if (cancel) cancel();
}

// The weak pointers go first, so the delegates hear nothing more.
NotificationRequests::~NotificationRequests() = default;

bool NotificationRequests::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_ShowNotification::Dispatch(
             message, std::bind_front(&NotificationRequests::Show, this)) ||
         RendererHostMsg_CloseNotification::Dispatch(
             message, std::bind_front(&NotificationRequests::Close, this));
}

void NotificationRequests::Show(int id, const std::string& origin,
                                const std::string& title,
                                const std::string& body, const std::string& tag,
                                const std::string& icon_url) {
  // An id in use is ignored, so the first notification keeps its entry and its cancel.
  if (notifications_.contains(id)) return;
  NotificationData data{.title = title,
                        .body = body,
                        .tag = tag,
                        .icon_url = base::Url(icon_url)};
  Notification& notification = notifications_[id];
  if (!data.icon_url.is_valid()) return Display(id, origin, data, {});
  // Erasing the entry destroys the loader too, so at() finds the id whenever the callback runs.
  notification.icon_loader = std::make_unique<IconLoader>(
      context_, net::RequestInfo{.url = data.icon_url, .page_id = page_id_},
      [this, id, origin, data](const base::Image& icon) {
        // The loader goes with the call that it makes.
        auto loader = std::move(notifications_.at(id).icon_loader);
        Display(id, origin, data, icon);
      });
}

void NotificationRequests::Display(int id, const std::string& origin,
                                   const NotificationData& data,
                                   const base::Image& icon) {
  NotificationService* const service =
      BrowserClient::Get().GetPlatformNotificationService();
  if (!service) return Report(id, kNotificationFailed);
  const auto alive = weak_factory_.GetWeakPtr();
  // A local, because the service may end the notification, or destroy this object, before
  // DisplayNotification returns.
  NotificationService::Cancel cancel;
  service->DisplayNotification(
      context_, origin, icon, data,
      std::make_unique<Delegate>(weak_factory_.GetWeakPtr(), id), &cancel);
  // The delegate may have been told already that it has ended.
  if (!alive) return;
  const auto notification = notifications_.find(id);
  if (notification != notifications_.end())
    notification->second.cancel = std::move(cancel);
}

void NotificationRequests::Close(int id) {
  const auto notification = notifications_.find(id);
  if (notification == notifications_.end()) return;
  // Before it has reached the service, it ends here.
  if (notification->second.icon_loader) return Report(id, kNotificationClosed);
  // The entry stays until the delegate reports the end. Taking cancel out makes a second Close do
  // nothing, and keeps the function alive if that report erases the entry at once.
  if (const auto cancel = std::exchange(notification->second.cancel, nullptr))
    cancel();
}

void NotificationRequests::Report(int id, NotificationEvent event) {
  const auto notification = notifications_.find(id);
  if (notification == notifications_.end()) return;
  // Shown is the one event that leaves the entry. After a click the entry is gone, so a later
  // close of the same notification is not sent.
  if (event != kNotificationShown) {
    // Otherwise erasing would cancel what has already ended.
    notification->second.cancel = nullptr;
    notifications_.erase(notification);
  }
  channel_.Send(RendererMsg_NotificationEvent::Create(id, event));
}

}  // namespace engine

// What the engine asks of the product in the main process, on the UI thread.
//
// The engine's interface (engine::BrowserClient).
// quellmark/browser/browser_client.h is the shell's, which ulvo's client
// extends.

#pragma once

#include <memory>

#include "platform/base/command_line.h"
#include "platform/engine/access_token_store.h"
#include "platform/engine/limits.h"
#include "platform/engine/notification_service.h"
#include "platform/engine/web_preferences.h"
#include "platform/ipc/message.h"
#include "platform/net/network_prompts.h"

namespace engine {

class Page;
class RenderProcessHost;

// The stages of the main process, in the order in which they are called.
class BrowserMainParts {
 public:
  virtual ~BrowserMainParts() = default;

  // There is neither a message loop nor a display connection yet.
  virtual void PostEarlyInitialization() {}
  // Both exist, but the loop is not running.
  virtual void PreMainMessageLoopRun() {}
  // The loop runs next. The process ends with whatever `exit_code` holds then.
  virtual void MainMessageLoopRun(int* exit_code) {}
  // The loop has ended. The IO and FILE threads still run.
  virtual void PostMainMessageLoopRun() {}
};

// There is one instance, which lasts as long as the process.
class BrowserClient {
 public:
  BrowserClient();
  virtual ~BrowserClient() = default;

  static BrowserClient& Get();
  // Null before the instance exists.
  static BrowserClient* GetIfCreated();

  virtual std::unique_ptr<BrowserMainParts> CreateBrowserMainParts() = 0;

  // The waits and sizes that the engine holds its work to.
  virtual const Limits& GetLimits() const = 0;

  // Completes the command line of a renderer that is launched for `page`.
  virtual void AppendExtraCommandLineSwitches(Page& page,
                                              base::CommandLine& command_line) {
  }
  // The part that is the same for every renderer, which a renderer launched
  // ahead of its page gets at once.
  virtual void AppendRendererSwitches(base::CommandLine& command_line) {}
  // Completes the command line of a utility process.
  virtual void AppendUtilitySwitches(base::CommandLine& command_line) {}

  // A renderer has started, and talks to the main process from now on.
  virtual void RenderProcessWillLaunch(RenderProcessHost& host) {}

  // A message of a page's renderer that the renderer's filters did not take,
  // before the engine's own handlers see it: answers whether it was the
  // product's, such as a plug-in's.
  virtual bool OnRendererMessage(Page& page, RenderProcessHost& host,
                                 const ipc::Message& message) {
    return false;
  }
  // The channel to a renderer has gone, or its page.
  virtual void RenderProcessGone(int render_process_id) {}

  // Asked before each load.
  virtual void OverrideWebkitPrefs(Page& page, WebPreferences& preferences) {}

  // The questions of requests. Each is answered later, once or never. The page
  // is null for a request that belongs to none.
  virtual void AllowCertificateError(Page* page, const base::Url& url,
                                     int error,
                                     const net::Certificate& certificate,
                                     std::function<void(bool)> done) = 0;
  virtual void SelectClientCertificate(
      Page* page, const net::HostPort& server,
      const std::vector<net::Certificate>& certificates,
      net::ClientCertificateCallback done) = 0;
  virtual void RequestLogin(Page* page, const net::RequestInfo& request,
                            const net::AuthChallenge& challenge,
                            net::AuthCallback done) = 0;

  // A frame wanted to go to a URL whose scheme nothing here handles.
  virtual void HandleExternalProtocol(const base::Url& url) = 0;

  // Shows the pages' notifications. Without one, they fail.
  virtual NotificationService* GetPlatformNotificationService() {
    return nullptr;
  }
  // Where pages' positions come from. With none, no page gets one.
  virtual std::unique_ptr<AccessTokenStore> CreateAccessTokenStore() {
    return nullptr;
  }
};

}  // namespace engine

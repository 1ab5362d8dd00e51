// The server of WebKit's remote inspector, in the main process. WebKit's side
// of this process offers its pages over one channel, and each web process
// offers its workers over a socket pair made as it is launched. The
// server keeps their lists of targets and carries protocol messages between a
// target and the one session attached to it. One for the process, UI thread.

#pragma once

#include <gio/gio.h>
#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/glib_ptr.h"
#include "platform/base/scoped_fd.h"

namespace engine {

class InspectorServer {
 public:
  struct TargetId {
    // 0 is WebKit's side of this process.
    uint64_t channel = 0;
    uint64_t target = 0;
    auto operator<=>(const TargetId&) const = default;
  };
  struct Target {
    TargetId id;
    // "WebPage", "ServiceWorker", ...
    std::string type;
    std::string url;
  };
  struct Session {
    std::function<void(const std::string& message)> on_message;
    // The target or its channel went away.
    std::function<void()> on_closed;
  };

  // Before the first web context. Null if listening failed, and then nothing
  // can be inspected.
  static InspectorServer* Start();
  static InspectorServer* Get();

  // Call for each web view, in the order in which they are made: WebKit numbers
  // the pages that way.
  void NoteNewView(WebKitWebView* view);
  std::optional<TargetId> FindView(WebKitWebView* view) const;
  // The view of a page target while it lives.
  WebKitWebView* FindTargetView(TargetId id) const;

  std::vector<Target> GetTargets() const;
  std::optional<Target> FindTarget(TargetId id) const;

  // One session a target; a second replaces the first.
  void Attach(TargetId id, Session session);
  void Send(TargetId id, const std::string& message);
  void Detach(TargetId id);

 private:
  class Channel;

  InspectorServer();
  ~InspectorServer();

  bool Listen();
  Channel& AddChannel(base::ScopedFd fd);
  void OnTargetList(Channel& channel,
                    const std::map<uint64_t, Target>& targets);
  void OnMessage(Channel& channel, uint64_t target, const std::string& message);
  void OnChannelClosed(Channel& channel);
  Channel* FindChannel(uint64_t id) const;

  base::ScopedFd reserved_port_;
  std::string address_;
  uint64_t next_channel_ = 0;
  std::list<std::unique_ptr<Channel>> channels_;
  std::map<TargetId, Session> sessions_;
  uint64_t views_made_ = 0;
  std::map<uint64_t, WebKitWebView*> views_;
};

}  // namespace engine

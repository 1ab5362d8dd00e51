// The remote-debugging server: on the loopback address only, it lists the
// targets at /json and on its page at /, serves the front end's files under
// /devtools/, and lets one WebSocket client at a time speak the protocol
// with each, at /devtools/page/ID. A page's own commands travel wrapped for
// the page's current inner target, so a client speaks to a page as it would
// to a worker. The browser main parts own it while the main loop runs. UI
// thread.

#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine/devtools_agent_host.h"
#include "platform/engine/devtools_http_server.h"

namespace quellmark {

class DevToolsHttpHandler : private engine::DevToolsHttpServer::Delegate {
 public:
  // None unless the switch asks for it; none, with a line on standard error,
  // if it cannot listen.
  static std::unique_ptr<DevToolsHttpHandler> CreateFromCommandLine();
  ~DevToolsHttpHandler();

 private:
  class Session;

  DevToolsHttpHandler() = default;

  // engine::DevToolsHttpServer::Delegate:
  std::string GetDiscoveryPage() override;
  std::optional<std::string> GetJson(const std::string& path) override;
  std::optional<Resource> GetFrontendResource(const std::string& path) override;
  bool CanConnect(const std::string& path) override;
  bool OnConnect(int connection, const std::string& path) override;
  void OnMessage(int connection, const std::string& text) override;
  void OnClosed(int connection) override;

  std::unique_ptr<engine::DevToolsHttpServer> server_;
  std::map<int, std::unique_ptr<Session>> sessions_;
};

}  // namespace quellmark

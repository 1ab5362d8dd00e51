// A small server on the loopback address for remote clients of the developer
// tools: it answers GET requests with what its delegate gives (its discovery
// page at /, JSON under /json, the front end's files under /devtools/), and
// lets WebSocket clients connect under /devtools/. Requests whose Host or
// Origin name anything but the server itself are refused, so that no web page
// can reach it. UI thread.

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class DevToolsHttpServer {
 public:
  class Delegate {
   public:
    // The HTML of the page at /.
    virtual std::string GetDiscoveryPage() = 0;
    // The JSON that `path` answers, if any.
    virtual std::optional<std::string> GetJson(const std::string& path) = 0;
    // The front end's file at `path` below /devtools/, and its type, if any.
    struct Resource {
      std::string data;
      std::string mime_type;
    };
    virtual std::optional<Resource> GetFrontendResource(
        const std::string& path) = 0;
    // Whether a client may connect to `path` now. Asked before the upgrade, so
    // that a client that may not hears so as an HTTP status.
    virtual bool CanConnect(const std::string& path) = 0;
    // Whether a client may connect to `path`; it is then `connection`.
    virtual bool OnConnect(int connection, const std::string& path) = 0;
    virtual void OnMessage(int connection, const std::string& text) = 0;
    // Also when the server goes.
    virtual void OnClosed(int connection) = 0;

   protected:
    ~Delegate() = default;
  };

  // Listens on 127.0.0.1; port 0 lets the system choose. Null, with the
  // reason in `error`, if it cannot.
  static std::unique_ptr<DevToolsHttpServer> Create(int port,
                                                    Delegate& delegate,
                                                    std::string* error);
  ~DevToolsHttpServer();

  int port() const { return port_; }
  void Send(int connection, const std::string& text);
  void Close(int connection);

 private:
  class Impl;

  DevToolsHttpServer() = default;

  std::unique_ptr<Impl> impl_;
  int port_ = 0;
};

}  // namespace engine

// A target that developer tools can inspect: a page, or a worker of one. One
// client at a time is attached to it and exchanges protocol messages with its
// agent. Whoever holds it shares it; UI thread only.

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Page;
class DevToolsAgentHost;

class DevToolsAgentHostClient {
 public:
  virtual void DispatchProtocolMessage(DevToolsAgentHost& host,
                                       const std::string& message) = 0;
  // The target is gone; the client is detached.
  virtual void AgentHostClosed(DevToolsAgentHost& host) {}

 protected:
  ~DevToolsAgentHostClient() = default;
};

class DevToolsAgentHost {
 public:
  enum class Type { kPage, kServiceWorker, kOther };

  // Null if nothing can be inspected in this process.
  static std::shared_ptr<DevToolsAgentHost> GetOrCreateFor(Page& page);
  // Every target that is known now, pages and workers alike.
  static std::vector<std::shared_ptr<DevToolsAgentHost>> GetOrCreateAll();

  ~DevToolsAgentHost();

  // Stays the same for as long as the target lives.
  std::string GetId() const;
  Type GetType() const;
  std::string GetURL() const;
  // For a page: the page, and the id that its requests carry. Null and 0
  // otherwise.
  Page* GetPage() const;
  uint64_t GetPageId() const;

  // Replaces the client that was attached, which hears nothing more.
  void AttachClient(DevToolsAgentHostClient* client);
  void DetachClient(DevToolsAgentHostClient* client);
  bool IsAttached() const { return client_ != nullptr; }
  // Dropped unless `client` is attached.
  void DispatchProtocolMessage(DevToolsAgentHostClient* client,
                               const std::string& message);

  struct Key;

 private:
  friend struct Key;
  explicit DevToolsAgentHost(const Key& key);

  const std::unique_ptr<Key> key_;
  DevToolsAgentHostClient* client_ = nullptr;
};

}  // namespace engine

// The hosts that answer a plug-in's resources, in the main process or in a
// renderer. A factory makes one for each creation message that it recognises;
// the host then answers each message to its resource with a result code and,
// at once or later, a reply. Each lives on the main thread of its process.

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "platform/base/weak_ptr.h"
#include "platform/ipc/serialization.h"

namespace plugin {

struct HostMessage {
  uint32_t type = 0;
  std::string params;
};

// The way back to the plug-in for one message. A host that answers at once
// sets `reply`; one that answers later keeps a copy and calls `send`, which
// does nothing once the plug-in process is gone.
struct ReplyContext {
  int32_t resource = 0;
  uint32_t message = 0;
  std::string reply;
  std::function<void(int32_t result, std::string params)> send;

  void SendReply(int32_t result, std::string params = {}) const {
    if (send) send(result, std::move(params));
  }

  // Of a call to `resource`, whose later replies go through `host`'s
  // SendReply while it lives.
  template <typename Host>
  static ReplyContext For(base::WeakPtr<Host> host, int32_t resource,
                          uint32_t message) {
    return {.resource = resource,
            .message = message,
            .send = [host, resource, message](int32_t result,
                                              const std::string& params) {
              if (host) host->SendReply(resource, message, result, params);
            }};
  }
};

class ResourceHost {
 public:
  virtual ~ResourceHost() = default;

  // A result code of the plug-in interface; -2 for a message that the host
  // does not know or cannot read.
  virtual int32_t OnResourceMessage(const HostMessage& message,
                                    ReplyContext& context) = 0;
};

class ResourceHostFactory {
 public:
  virtual ~ResourceHostFactory() = default;

  // Null if the message is not this factory's, or it refuses.
  virtual std::unique_ptr<ResourceHost> CreateResourceHost(
      int32_t instance, const HostMessage& message) = 0;
};

// The parameters of a message, if they are exactly these.
template <typename... Params>
std::optional<std::tuple<Params...>> ReadParams(const std::string& bytes) {
  ipc::Reader reader(bytes);
  std::tuple<Params...> params;
  const bool ok = std::apply(
      [&](auto&... each) { return (reader.Read(&each) && ...); }, params);
  if (!ok || !reader.AtEnd()) return std::nullopt;
  return params;
}

template <typename... Params>
std::string WriteParams(const Params&... params) {
  ipc::Writer writer;
  (writer.Write(params), ...);
  return writer.Take();
}

// Calls `handler` with the parameters of `message` if it is of type `kType`:
// answers its result, or -2 for parameters that cannot be read. Nothing for a
// message of another type.
template <uint32_t kType, typename... Params>
std::optional<int32_t> Handle(const HostMessage& message, const auto& handler) {
  if (message.type != kType) return std::nullopt;
  auto params = ReadParams<Params...>(message.params);
  if (!params) return -2;
  return std::apply(handler, std::move(*params));
}

// A handler for Dispatch of the messages of type `kType`, as Handle reads them.
template <uint32_t kType, typename... Params>
auto On(auto handler) {
  return [handler = std::move(handler)](const HostMessage& message) {
    return Handle<kType, Params...>(message, handler);
  };
}

// The answer of the first of `handlers`, each made by On, that takes
// `message`; -2 for a message that none of them takes.
int32_t Dispatch(const HostMessage& message, const auto&... handlers) {
  std::optional<int32_t> result;
  (void)((result = handlers(message)).has_value() || ...);
  return result.value_or(-2);
}

}  // namespace plugin

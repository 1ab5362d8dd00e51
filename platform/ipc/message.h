// Typed messages between processes. A message is declared once, for both ends:
//
//   using Moved = ipc::AsyncMessage<0x320001, int, int>;
//   using Ask = ipc::SyncMessage<0x320002, /*reply*/ bool, std::string>;
//
//   channel.Send(Moved::Create(3, 4));
//   std::optional<bool> answer = Ask::Call(channel, "why?");
//
//   Moved::Dispatch(message, [](int x, int y) { ... });
//   Ask::Dispatch(message, [](std::string question, Ask::Reply reply) { ... });
//
// The upper half of a type id names the family of messages.

#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/ipc/serialization.h"

namespace ipc {

// The way back to a sender that is waiting. If it is destroyed unused, the
// sender is told that its message failed.
class ReplyRoute {
 public:
  virtual ~ReplyRoute() = default;

  // False if it has been used, or the sender is gone.
  virtual bool Send(std::string payload) = 0;
};

struct Message {
  uint32_t type = 0;
  std::string payload;
  // Set on a received message whose sender waits.
  std::shared_ptr<ReplyRoute> reply_route;
};

namespace internal {

template <typename... Params>
std::string Serialize(const Params&... params) {
  Writer writer;
  (writer.Write(params), ...);
  return writer.Take();
}

template <typename... Params>
std::optional<std::tuple<Params...>> Deserialize(std::string_view payload) {
  Reader reader(payload);
  std::tuple<Params...> params;
  const bool ok = std::apply(
      [&](auto&... each) { return (reader.Read(&each) && ...); }, params);
  if (!ok || !reader.AtEnd()) return std::nullopt;
  return params;
}

void ReportDispatchError(const Message& message);

// Answers whether the message is of this type, well-formed or not.
template <uint32_t kType, typename... Params>
bool Dispatch(const Message& message, bool expects_reply, const auto& handler) {
  if (message.type != kType) return false;
  auto params = Deserialize<Params...>(message.payload);
  if (params && expects_reply == (message.reply_route != nullptr)) {
    std::apply(handler, std::move(*params));
  } else {
    ReportDispatchError(message);
  }
  return true;
}

}  // namespace internal

template <uint32_t kType, typename... Params>
struct AsyncMessage {
  static Message Create(const Params&... params) {
    return {kType, internal::Serialize(params...)};
  }

  // Calls `handler` if `message` is of this type and well-formed. Answers
  // whether it is of this type.
  static bool Dispatch(const Message& message, const auto& handler) {
    return internal::Dispatch<kType, Params...>(message, false, handler);
  }
};

template <uint32_t kType, typename Result, typename... Params>
struct SyncMessage {
  // Answers the message, at once or later. Only the first call counts.
  using Reply = std::function<bool(const Result&)>;

  // Blocks until the reply. Nothing if the message or the channel failed.
  static std::optional<Result> Call(auto& sender, const Params&... params) {
    const auto payload =
        sender.SendSync({kType, internal::Serialize(params...)});
    auto reply =
        payload ? internal::Deserialize<Result>(*payload) : std::nullopt;
    if (!reply) return std::nullopt;
    return std::get<0>(std::move(*reply));
  }

  // As for an AsyncMessage; `handler` gets a Reply after the parameters.
  static bool Dispatch(const Message& message, const auto& handler) {
    return internal::Dispatch<kType, Params...>(
        message, true, [&](Params&&... params) {
          handler(std::move(params)...,
                  Reply([route = message.reply_route](const Result& result) {
                    return route->Send(internal::Serialize(result));
                  }));
        });
  }
};

}  // namespace ipc

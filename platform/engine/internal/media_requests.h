// Serves the audio and video that one renderer plays from the schemes of the
// job factory. The media player there opens such URLs itself, past WebKit's
// scheme handler, so its source element asks for the bytes here: each request
// runs through the page's request context, and its body flows a piece at a
// time as the renderer makes room. It lives as long as the channel to that
// renderer, and its requests end with it. UI thread.

#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/engine/browser_context.h"
#include "platform/ipc/channel.h"

namespace engine {

class MediaRequests final : private SchemeObserver {
 public:
  MediaRequests(ipc::Channel& channel, BrowserContext& context,
                uint64_t page_id);
  MediaRequests(const MediaRequests&) = delete;
  ~MediaRequests();

  // Answers whether the message is one of media.
  bool OnMessage(const ipc::Message& message);

 private:
  class Request;

  // SchemeObserver:
  void OnSchemeAdded(const std::string& scheme) override;

  void SendSchemes();
  void Open(int id, const std::string& url, uint64_t offset);
  void Read(int id, int pieces);
  void Close(int id);

  ipc::Channel& channel_;
  BrowserContext& context_;
  const uint64_t page_id_;
  // Those that the renderer has been told to claim.
  std::set<std::string> schemes_;
  std::map<int, std::unique_ptr<Request>> requests_;
};

}  // namespace engine

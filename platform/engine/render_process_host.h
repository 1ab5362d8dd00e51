// A renderer process as the product sees it from the main process: it may add
// filters that hear the process's messages before its pages do. It lives as
// long as the channel to the process, and its filters with it. UI thread.

#pragma once

#include <memory>
#include <vector>

#include "platform/engine/browser_context.h"
#include "platform/ipc/channel.h"

namespace engine {

class RenderProcessHost {
 public:
  class Filter {
   public:
    virtual ~Filter() = default;

    // Answers whether the message was the filter's.
    virtual bool OnMessageReceived(const ipc::Message& message) = 0;
  };

  RenderProcessHost(int id, BrowserContext& context, ipc::Channel& channel)
      : id_(id), context_(context), channel_(channel) {}
  RenderProcessHost(const RenderProcessHost&) = delete;

  int GetID() const { return id_; }
  BrowserContext& GetBrowserContext() const { return context_; }
  bool Send(ipc::Message message) { return channel_.Send(std::move(message)); }

  void AddFilter(std::unique_ptr<Filter> filter) {
    filters_.push_back(std::move(filter));
  }

  // For the engine: offers the message to each filter in turn.
  bool OnMessageReceived(const ipc::Message& message) {
    for (const auto& filter : filters_) {
      if (filter->OnMessageReceived(message)) return true;
    }
    return false;
  }

 private:
  const int id_;
  BrowserContext& context_;
  ipc::Channel& channel_;
  std::vector<std::unique_ptr<Filter>> filters_;
};

}  // namespace engine

// Answers what a renderer's page asks of its view for its own frame: the zoom,
// schemes whose documents count as secure, and schemes that its content
// security policies let past. It lives as long as the channel to that
// renderer, and so do the latter. UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include "platform/ipc/channel.h"

namespace engine {

class FrameRequests {
 public:
  explicit FrameRequests(WebKitWebView* view)
      : view_(view), page_id_(webkit_web_view_get_page_id(view)) {}
  FrameRequests(const FrameRequests&) = delete;
  ~FrameRequests();

  // Answers whether the message is one of these requests.
  bool OnMessage(const ipc::Message& message);

 private:
  WebKitWebView* const view_;
  const uint64_t page_id_;
  bool has_exemptions_ = false;
};

}  // namespace engine

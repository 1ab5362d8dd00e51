// The main process's end of one renderer's printing requests: it turns the
// job settings that a page sends into print settings under a new document
// cookie. Made for each renderer, it lives as long as the channel to it. UI
// thread.

#pragma once

#include "platform/engine/render_process_host.h"

namespace printing {

class PrintingMessageFilter : public engine::RenderProcessHost::Filter {
 public:
  PrintingMessageFilter() = default;
  PrintingMessageFilter(const PrintingMessageFilter&) = delete;

  // engine::RenderProcessHost::Filter:
  bool OnMessageReceived(const ipc::Message& message) override;
};

}  // namespace printing

// Offers a page's console messages to its delegate, and logs those it declines.

#pragma once

#include "platform/engine/internal/frame_scripts.h"
#include "platform/engine/page.h"

namespace engine {

class ConsoleEvents : public PageObserver {
 public:
  ConsoleEvents(Page& page, FrameScripts& scripts);

  // See Page::CaptureConsole.
  void Capture();

 private:
  void Report(const ConsoleMessage& message);

  // PageObserver:
  void OnMessageReceived(const ipc::Message& message) override;

  FrameScripts& scripts_;
};

}  // namespace engine

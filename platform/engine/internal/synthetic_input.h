// Delivers input that script makes up to a page's view, as GDK events that
// WebKit takes for the user's, so that the page sees trusted events. It lives
// as long as the page, on the UI thread.
//
// A GDK key press both fires keydown and types. A raw key down must only fire
// keydown, and a character must only type; so the renderer is told which kind
// each press is, by a message of WebKit's that travels ahead of the press on
// the same connection, and its first listener in each document hides the rest
// (InjectedKeys in the renderer).

#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>

#include "platform/engine/input_event.h"
#include "platform/engine/internal/engine_messages.h"

namespace engine {

class SyntheticInput {
 public:
  explicit SyntheticInput(WebKitWebView* view) : view_(view) {}
  SyntheticInput(const SyntheticInput&) = delete;

  void Send(const MouseEvent& event);
  void Send(const MouseWheelEvent& event);
  void Send(const KeyboardEvent& event);

 private:
  // In milliseconds, as GDK counts. WebKit counts clicks by the time between
  // presses, so a press is dated to give the count that it asks for.
  uint32_t NextTime();
  uint32_t PressTime(int click_count);

  WebKitWebView* const view_;
  uint32_t last_time_ = 0;
  uint32_t last_press_ = 0;
};

}  // namespace engine

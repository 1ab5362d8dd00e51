// Copies each new frame that a page's view shows, for a frame subscription.
// WebKit says nothing of its frames but that it draws the view, so each time
// it has, the view is drawn once more into memory. Under OpenGL the view also
// draws while nothing changes, so a frame equal to the last is dropped. It
// lives as long as the page, on the UI thread.

#pragma once

#include <webkit2/webkit2.h>

#include <functional>

#include "platform/base/bitmap.h"
#include "platform/base/internal/signals.h"
#include "platform/base/weak_ptr.h"

namespace engine {

class FrameCapture {
 public:
  using Callback = std::function<void(const base::Bitmap&)>;

  explicit FrameCapture(WebKitWebView* view) : view_(view) {}
  FrameCapture(const FrameCapture&) = delete;

  // Replaces the callback of an earlier subscription, whose frames on their
  // way are dropped. Either may be called from within the callback.
  void Start(Callback callback);
  void Stop();

 private:
  void OnDraw();
  void Copy();

  WebKitWebView* const view_;
  Callback callback_;
  base::Signals signals_;
  // While the view is drawn into memory, which draws it too.
  bool copying_ = false;
  bool copy_pending_ = false;
  base::Bitmap last_frame_;
  // Only for the subscription that is running.
  base::WeakPtrFactory<FrameCapture> weak_factory_{this};
};

}  // namespace engine

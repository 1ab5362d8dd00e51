// Hands the frames of a page's frame subscription to a script callback, each as
// a Buffer of 32-bit pixels: blue, green, red and alpha, opaque, row by row, of
// the size that the view had when the subscription began. The page's
// subscription owns it, so ending or replacing that deletes it; a frame still
// on its way then goes nowhere. UI thread.

#pragma once

#include <functional>

#include "native_fenk/converter.h"
#include "platform/base/bitmap.h"

namespace ulvo::api {

class FrameSubscriber {
 public:
  using Callback = std::function<void(v8::Local<v8::Value>)>;

  // From within a call from script, whose context the frames are made in.
  FrameSubscriber(v8::Isolate* isolate, base::Size size, Callback callback);
  FrameSubscriber(const FrameSubscriber&) = delete;
  ~FrameSubscriber();

  void OnFrame(const base::Bitmap& frame);

 private:
  v8::Isolate* const isolate_;
  v8::Global<v8::Context> context_;
  const base::Size size_;
  const Callback callback_;
};

}  // namespace ulvo::api

#include "ulvo/browser/api/frame_subscriber.h"

#include <node_buffer.h>

#include "native_fenk/locker.h"

namespace ulvo::api {

FrameSubscriber::FrameSubscriber(v8::Isolate* isolate, base::Size size,
                                 Callback callback)
    : isolate_(isolate),
      context_(isolate, isolate->GetCurrentContext()),
      size_(size),
      callback_(std::move(callback)) {}

FrameSubscriber::~FrameSubscriber() = default;

void FrameSubscriber::OnFrame(const base::Bitmap& frame) {
  // A view that had no size yet gives its frames as they come.
  const bool keeps_size = size_.width > 0 && size_.height > 0;
  const base::Bitmap sized =
      keeps_size && frame.size() != size_ ? frame.Resized(size_) : frame;
  if (sized.IsEmpty()) return;
  fenk::Locker locker(isolate_);
  v8::Context::Scope scope(context_.Get(isolate_));
  const auto pixels = sized.pixels();
  v8::Local<v8::Object> buffer;
  if (!node::Buffer::New(isolate_, pixels.size()).ToLocal(&buffer)) return;
  auto* const bgra = reinterpret_cast<uint8_t*>(node::Buffer::Data(buffer));
  for (size_t i = 0; i < pixels.size(); i += base::Bitmap::kBytesPerPixel) {
    bgra[i] = pixels[i + 2];
    bgra[i + 1] = pixels[i + 1];
    bgra[i + 2] = pixels[i];
    bgra[i + 3] = 0xFF;
  }
  callback_(buffer);
}

}  // namespace ulvo::api

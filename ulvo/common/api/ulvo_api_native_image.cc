#include "ulvo/common/api/ulvo_api_native_image.h"

#include <node_buffer.h>

#include <cmath>

#include "platform/base/data_url.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/image_loader.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

namespace ulvo::api {
namespace {

int64_t CountPixelBytes(const base::Image& image) {
  int64_t count = 0;
  for (const auto& each : image.representations()) {
    count += each.bitmap.pixels().size();
  }
  return count;
}

v8::Local<v8::Object> ToBuffer(v8::Isolate* isolate, std::string_view bytes) {
  return node::Buffer::Copy(isolate, bytes.data(), bytes.size())
      .FromMaybe(v8::Local<v8::Object>());
}

base::Image CreateEmpty() { return {}; }

std::optional<base::Image> CreateFromBuffer(fenk::Arguments* args) {
  v8::Local<v8::ArrayBufferView> buffer;
  if (!args->GetNext(&buffer)) {
    args->ThrowError();
    return std::nullopt;
  }
  float scale = 1;
  args->GetNext(&scale);
  if (!std::isfinite(scale) || scale <= 0) scale = 1;
  const auto object = buffer.As<v8::Object>();
  return LoadImageFromBytes(
      {node::Buffer::Data(object), node::Buffer::Length(object)}, scale);
}

base::Image CreateFromDataURL(const std::string& url) {
  return LoadImageFromDataUrl(url);
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("createEmpty", CreateEmpty)
      .SetMethod("createFromPath", LoadImageFromPath)
      .SetMethod("createFromBuffer", CreateFromBuffer)
      .SetMethod("createFromDataURL", CreateFromDataURL);
}

const BuiltinModule kModule("ulvo_common_native_image", Initialize);

}  // namespace

fenk::Handle<NativeImage> NativeImage::Create(v8::Isolate* isolate,
                                              base::Image image) {
  return fenk::CreateHandle(isolate,
                            std::make_unique<NativeImage>(std::move(image)));
}

void NativeImage::BuildPrototype(
    fenk::ObjectTemplateBuilder<NativeImage> builder) {
  builder.SetMethod("toPng", &NativeImage::ToPNG)
      .SetMethod("toJpeg", &NativeImage::ToJPEG)
      .SetMethod("toDataURL", &NativeImage::ToDataURL)
      .SetMethod("toDataUrl", &NativeImage::ToDataURL)
      .SetMethod("isEmpty", &NativeImage::IsEmpty)
      .SetMethod("getSize", &NativeImage::GetSize)
      .SetMethod("setTemplateImage", &NativeImage::SetTemplateImage)
      .SetMethod("isTemplateImage", &NativeImage::IsTemplateImage);
}

// The wrapper is tiny, so the collector would see no reason to free its pixels
// unless it is told of them.
void NativeImage::AfterInit(v8::Isolate* isolate) {
  isolate->AdjustAmountOfExternalAllocatedMemory(CountPixelBytes(image_));
}

NativeImage::~NativeImage() {
  if (!isolate()) return;
  isolate()->AdjustAmountOfExternalAllocatedMemory(-CountPixelBytes(image_));
}

v8::Local<v8::Object> NativeImage::ToPNG() const {
  return ToBuffer(isolate(), image_.ToPng());
}

v8::Local<v8::Object> NativeImage::ToJPEG(int quality) const {
  return ToBuffer(isolate(), image_.ToJpeg(quality));
}

std::string NativeImage::ToDataURL() const {
  return base::DataUrl{"image/png", image_.ToPng()}.ToString();
}

}  // namespace ulvo::api

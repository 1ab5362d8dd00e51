#include "ulvo/common/native_fenk_converters/image_converter.h"

#include "ulvo/common/api/ulvo_api_native_image.h"
#include "ulvo/common/image_loader.h"

namespace fenk {

using ulvo::api::NativeImage;

v8::Local<v8::Value> Converter<base::Image>::ToV8(v8::Isolate* isolate,
                                                  const base::Image& value) {
  return ConvertToV8(isolate, NativeImage::Create(isolate, value));
}

bool Converter<base::Image>::FromV8(v8::Isolate* isolate,
                                    v8::Local<v8::Value> value,
                                    base::Image* out) {
  if (value->IsNull()) return true;
  if (NativeImage * object; ConvertFromV8(isolate, value, &object)) {
    *out = object->image();
    return true;
  }
  std::filesystem::path path;
  if (!ConvertFromV8(isolate, value, &path)) return false;
  base::Image image = ulvo::LoadImageFromPath(path);
  if (image.IsEmpty()) return false;
  *out = std::move(image);
  return true;
}

}  // namespace fenk

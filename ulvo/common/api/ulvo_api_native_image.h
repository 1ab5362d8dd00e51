// The script object of an image, in every process. It never changes, and lives
// as long as its wrapper. Other modules exchange base::Image through
// image_converter.h and have no need for this class.

#pragma once

#include "native_fenk/script_class.h"
#include "platform/base/image.h"

namespace ulvo::api {

class NativeImage : public fenk::Wrappable {
 public:
  static constexpr char kClassName[] = "NativeImage";

  static fenk::Handle<NativeImage> Create(v8::Isolate* isolate,
                                          base::Image image);
  static void BuildPrototype(fenk::ObjectTemplateBuilder<NativeImage> builder);

  explicit NativeImage(base::Image image) : image_(std::move(image)) {}
  ~NativeImage() override;

  const base::Image& image() const { return image_; }

 private:
  void AfterInit(v8::Isolate* isolate) override;

  v8::Local<v8::Object> ToPNG() const;
  v8::Local<v8::Object> ToJPEG(int quality) const;
  std::string ToDataURL() const;
  bool IsEmpty() const { return image_.IsEmpty(); }
  base::Size GetSize() const { return image_.size(); }
  // No desktop here has template images.
  void SetTemplateImage(bool) {}
  bool IsTemplateImage() const { return false; }

  const base::Image image_;
};

}  // namespace ulvo::api

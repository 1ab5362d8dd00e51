// The script object that lists the screens and windows that can be captured.

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "services/desktop_media/native_desktop_media_list.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

using desktop_media::NativeDesktopMediaList;

template <>
struct fenk::Converter<NativeDesktopMediaList::Source> {
  static v8::Local<v8::Value> ToV8(
      v8::Isolate* isolate, const NativeDesktopMediaList::Source& source) {
    return Dictionary::CreateEmpty(isolate)
        .Set("name", source.name)
        .Set("id", source.id.ToString())
        .Set("thumbnail", source.thumbnail)
        .GetHandle();
  }
};

namespace ulvo::api {
namespace {

class DesktopCapturer : public fenk::EventEmitter,
                        public desktop_media::DesktopMediaListObserver {
 public:
  static constexpr char kClassName[] = "DesktopCapturer";

  static void BuildPrototype(
      fenk::ObjectTemplateBuilder<DesktopCapturer> builder) {
    builder.SetMethod("startHandling", &DesktopCapturer::StartHandling);
  }

 private:
  // Abandons a request that is under way.
  void StartHandling(bool capture_window, bool capture_screen,
                     base::Size thumbnail_size) {
    media_list_ = std::make_unique<NativeDesktopMediaList>(
        capture_screen ? desktop::Capturer::ForScreens() : nullptr,
        capture_window ? desktop::Capturer::ForWindows() : nullptr);
    media_list_->SetThumbnailSize(thumbnail_size);
    media_list_->StartUpdating(this);
  }

  // desktop_media::DesktopMediaListObserver:
  bool OnRefreshFinished() override {
    // Taken out first, since a listener may start the next request.
    const auto list = std::move(media_list_);
    Emit("finished", list->GetSources());
    return false;
  }

  std::unique_ptr<NativeDesktopMediaList> media_list_;
};

void Initialize(fenk::Dictionary exports) {
  exports.Set("desktopCapturer",
              fenk::CreateHandle(exports.isolate(),
                                 std::make_unique<DesktopCapturer>()));
}

const BuiltinModule kModule("ulvo_browser_desktop_capturer", Initialize);

}  // namespace
}  // namespace ulvo::api

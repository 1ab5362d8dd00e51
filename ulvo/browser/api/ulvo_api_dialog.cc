// The dialog module. With a function as the last argument a dialog returns at
// once and calls that; without one it blocks and returns its answer.

#include "native_fenk/callback.h"
#include "ulvo/browser/api/ulvo_api_window.h"
#include "ulvo/browser/ui/file_dialog.h"
#include "ulvo/browser/ui/message_box.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

namespace ulvo::api {
namespace {

// A live window, or null for none.
struct Parent {
  NativeWindow* window = nullptr;
};

}  // namespace
}  // namespace ulvo::api

namespace fenk {

template <>
struct Converter<ulvo::api::Parent> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     ulvo::api::Parent* out) {
    if (value->IsNull()) return true;
    ulvo::api::Window* window;
    if (!ConvertFromV8(isolate, value, &window)) return false;
    out->window = window->window();
    return true;
  }
};

template <>
struct Converter<file_dialog::Filter> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     file_dialog::Filter* out) {
    Dictionary fields;
    file_dialog::Filter filter;
    if (!ConvertFromV8(isolate, value, &fields) ||
        !fields.Get("name", &filter.name) ||
        !fields.Get("extensions", &filter.extensions)) {
      return false;
    }
    *out = std::move(filter);
    return true;
  }
};

}  // namespace fenk

namespace ulvo::api {
namespace {

using file_dialog::Path;
using Filters = std::vector<file_dialog::Filter>;

constexpr int kNoLinkOption = 1;

void ShowMessageBox(int type, const std::vector<std::string>& buttons,
                    int cancel_id, int options, const std::string& title,
                    const std::string& message, const std::string& detail,
                    const base::Image& icon, Parent parent,
                    fenk::Arguments* args) {
  const MessageBoxSettings settings = {
      .type = static_cast<MessageBoxType>(type),
      .buttons = buttons,
      .cancel_id = cancel_id,
      .no_link = (options & kNoLinkOption) != 0,
      .title = title,
      .message = message,
      .detail = detail,
      .icon = icon,
  };
  if (std::function<void(int)> callback; args->GetNext(&callback)) {
    ulvo::ShowMessageBox(parent.window, settings, callback);
  } else {
    args->Return(ShowMessageBoxSync(parent.window, settings));
  }
}

void ShowOpenDialog(const std::string& title, const Path& default_path,
                    const Filters& filters, int properties, Parent parent,
                    fenk::Arguments* args) {
  const file_dialog::Settings settings = {parent.window, title, default_path,
                                          filters};
  if (file_dialog::OpenCallback callback; args->GetNext(&callback)) {
    file_dialog::ShowOpenDialog(settings, properties, callback);
  } else {
    args->Return(file_dialog::ShowOpenDialogSync(settings, properties));
  }
}

void ShowSaveDialog(const std::string& title, const Path& default_path,
                    const Filters& filters, Parent parent,
                    fenk::Arguments* args) {
  const file_dialog::Settings settings = {parent.window, title, default_path,
                                          filters};
  if (file_dialog::SaveCallback callback; args->GetNext(&callback)) {
    file_dialog::ShowSaveDialog(settings, callback);
  } else {
    args->Return(file_dialog::ShowSaveDialogSync(settings));
  }
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("showMessageBox", ShowMessageBox)
      .SetMethod("showErrorBox", ShowErrorBox)
      .SetMethod("showOpenDialog", ShowOpenDialog)
      .SetMethod("showSaveDialog", ShowSaveDialog);
}

const BuiltinModule kModule("ulvo_browser_dialog", Initialize);

}  // namespace
}  // namespace ulvo::api

// The prototype of BrowserWindow.

#include <node_buffer.h>

#include "native_fenk/callback.h"
#include "ulvo/browser/api/ulvo_api_menu.h"
#include "ulvo/browser/api/ulvo_api_window.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

template <>
struct fenk::Converter<ulvo::TaskbarHost::ThumbarButton> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     ulvo::TaskbarHost::ThumbarButton* out) {
    Dictionary button;
    if (!ConvertFromV8(isolate, value, &button)) return false;
    button.Get("click", &out->clicked_callback);
    button.Get("tooltip", &out->tooltip);
    button.Get("flags", &out->flags);
    // A button without an icon is shown without one; a bad icon is an error.
    v8::Local<v8::Value> icon;
    if (!button.Get("icon", &icon) || icon->IsUndefined()) return true;
    return ConvertFromV8(isolate, icon, &out->icon);
  }
};

namespace ulvo::api {

template <auto kMethod, typename... Args>
auto Window::Forward(Args... args) {
  return (window_.get()->*kMethod)(args...);
}

template <auto kMethod>
std::vector<int> Window::GetPair() {
  const auto [first, second] = Forward<kMethod>();
  return {first, second};
}

template <auto kMethod>
void Window::SetDimensions(int width, int height) {
  Forward<kMethod>(base::Size{std::max(width, 0), std::max(height, 0)});
}

void Window::BuildPrototype(fenk::ObjectTemplateBuilder<Window> builder) {
  using N = NativeWindow;
  builder.MakeDestroyable()
      .SetMethod("close", &Window::Forward<&N::Close>)
      .SetMethod("focus", &Window::Forward<&N::Focus>)
      .SetMethod("isFocused", &Window::Forward<&N::IsFocused>)
      .SetMethod("show", &Window::Forward<&N::Show>)
      .SetMethod("showInactive", &Window::Forward<&N::ShowInactive>)
      .SetMethod("hide", &Window::Forward<&N::Hide>)
      .SetMethod("isVisible", &Window::Forward<&N::IsVisible>)
      .SetMethod("maximize", &Window::Forward<&N::Maximize>)
      .SetMethod("unmaximize", &Window::Forward<&N::Unmaximize>)
      .SetMethod("isMaximized", &Window::Forward<&N::IsMaximized>)
      .SetMethod("minimize", &Window::Forward<&N::Minimize>)
      .SetMethod("restore", &Window::Forward<&N::Restore>)
      .SetMethod("isMinimized", &Window::Forward<&N::IsMinimized>)
      .SetMethod("setFullScreen", &Window::Forward<&N::SetFullScreen, bool>)
      .SetMethod("isFullScreen", &Window::Forward<&N::IsFullScreen>)
      .SetMethod("setAspectRatio", &Window::Ignore<double>)
      .SetMethod("getBounds", &Window::Forward<&N::GetBounds>)
      .SetMethod("setBounds", &Window::Forward<&N::SetBounds, base::Rect>)
      .SetMethod("getSize", &Window::GetPair<&N::GetSize>)
      .SetMethod("setSize", &Window::SetDimensions<&N::SetSize>)
      .SetMethod("getContentSize", &Window::GetPair<&N::GetContentSize>)
      .SetMethod("setContentSize", &Window::SetDimensions<&N::SetContentSize>)
      .SetMethod("setMinimumSize", &Window::SetDimensions<&N::SetMinimumSize>)
      .SetMethod("getMinimumSize", &Window::GetPair<&N::GetMinimumSize>)
      .SetMethod("setMaximumSize", &Window::SetDimensions<&N::SetMaximumSize>)
      .SetMethod("getMaximumSize", &Window::GetPair<&N::GetMaximumSize>)
      .SetMethod("setResizable", &Window::Forward<&N::SetResizable, bool>)
      .SetMethod("isResizable", &Window::Forward<&N::IsResizable>)
      .SetMethod("setAlwaysOnTop", &Window::Forward<&N::SetAlwaysOnTop, bool>)
      .SetMethod("isAlwaysOnTop", &Window::Forward<&N::IsAlwaysOnTop>)
      .SetMethod("center", &Window::Forward<&N::Center>)
      .SetMethod("setPosition", &Window::SetPosition)
      .SetMethod("getPosition", &Window::GetPair<&N::GetPosition>)
      .SetMethod("setTitle", &Window::Forward<&N::SetTitle, std::string>)
      .SetMethod("getTitle", &Window::Forward<&N::GetTitle>)
      .SetMethod("flashFrame", &Window::Forward<&N::FlashFrame, bool>)
      .SetMethod("setSkipTaskbar", &Window::Forward<&N::SetSkipTaskbar, bool>)
      .SetMethod("setKiosk", &Window::Forward<&N::SetKiosk, bool>)
      .SetMethod("isKiosk", &Window::Forward<&N::IsKiosk>)
      .SetMethod("setBackgroundColor",
                 &Window::Forward<&N::SetBackgroundColor, std::string>)
      .SetMethod("setRepresentedFilename", &Window::Ignore<std::string>)
      .SetMethod("getRepresentedFilename", &Window::GetDefault<std::string>)
      .SetMethod("setDocumentEdited", &Window::Ignore<bool>)
      .SetMethod("isDocumentEdited", &Window::GetDefault<bool>)
      .SetMethod("setIgnoreMouseEvents", &Window::Ignore<bool>)
      .SetMethod("focusOnWebView", &Window::Forward<&N::FocusOnWebView>)
      .SetMethod("blurWebView", &Window::Forward<&N::BlurWebView>)
      .SetMethod("isWebViewFocused", &Window::Forward<&N::IsWebViewFocused>)
      .SetMethod("isDevToolsFocused", &Window::Forward<&N::IsDevToolsFocused>)
      .SetMethod("capturePage", &Window::CapturePage)
      .SetMethod("setProgressBar", &Window::SetProgressBar)
      .SetMethod("setOverlayIcon", &Window::SetOverlayIcon)
      .SetMethod("setThumbarButtons", &Window::SetThumbarButtons)
      .SetMethod("setMenu", &Window::SetMenu)
      .SetMethod("setAutoHideMenuBar",
                 &Window::Forward<&N::SetAutoHideMenuBar, bool>)
      .SetMethod("isMenuBarAutoHide", &Window::Forward<&N::IsMenuBarAutoHide>)
      .SetMethod("setMenuBarVisibility",
                 &Window::Forward<&N::SetMenuBarVisibility, bool>)
      .SetMethod("isMenuBarVisible", &Window::Forward<&N::IsMenuBarVisible>)
      .SetMethod("setVisibleOnAllWorkspaces",
                 &Window::Forward<&N::SetVisibleOnAllWorkspaces, bool>)
      .SetMethod("isVisibleOnAllWorkspaces", &Window::GetDefault<bool>)
      .SetMethod("hookWindowMessage", &Window::HookWindowMessage)
      .SetMethod("isWindowMessageHooked", &Window::IsWindowMessageHooked)
      .SetMethod("unhookWindowMessage", &Window::UnhookWindowMessage)
      .SetMethod("unhookAllWindowMessages", &Window::UnhookAllWindowMessages)
      .SetProperty("id", &Window::GetID)
      .SetProperty("webContents", &Window::GetWebContents);
}

void Window::CapturePage(fenk::Arguments* args) {
  const auto window = window_->GetWeakPtr();
  base::Rect area;
  std::function<void(const base::Image&)> callback;
  if (args->Length() > 2 || (args->Length() == 2 && !args->GetNext(&area)) ||
      !args->GetNext(&callback)) {
    return args->ThrowError();
  }
  if (!window) return;
  window->CapturePage(area, [callback](const base::Bitmap& bitmap) {
    callback(base::Image(bitmap));
  });
}

void Window::SetMenu(v8::Local<v8::Value> value, fenk::Arguments* args) {
  Menu* menu = nullptr;
  if (value->IsObject() &&
      fenk::V8ToString(isolate(),
                       value.As<v8::Object>()->GetConstructorName()) ==
          Menu::kClassName &&
      fenk::ConvertFromV8(isolate(), value, &menu)) {
    menu_.Reset(isolate(), value.As<v8::Object>());
    window_->SetMenu(menu->model());
  } else if (value->IsNull()) {
    menu_.Reset();
    window_->SetMenu(nullptr);
  } else {
    args->ThrowTypeError("Invalid Menu");
  }
}

bool Window::HookWindowMessage(uint32_t message,
                               const MessageCallback& callback) {
  messages_callback_map_[message] = callback;
  return true;
}

void Window::OnWindowMessage(const desktop::WindowMessage& message) {
  const auto hook = messages_callback_map_.find(message.number);
  if (hook == messages_callback_map_.end()) return;
  fenk::Locker locker(isolate());
  v8::Context::Scope scope(GetWrapper()->GetCreationContextChecked());
  const auto to_buffer = [this](const uint32_t& parameter) {
    return node::Buffer::Copy(isolate(),
                              reinterpret_cast<const char*>(&parameter),
                              sizeof(parameter))
        .ToLocalChecked();
  };
  // A copy, since the callback may unhook itself.
  const MessageCallback callback = hook->second;
  callback(to_buffer(message.w_param), to_buffer(message.l_param));
}

}  // namespace ulvo::api

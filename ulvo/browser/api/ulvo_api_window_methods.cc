// The prototype of BrowserWindow.

#include "native_fenk/callback.h"
#include "ulvo/browser/api/ulvo_api_window.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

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
      .SetMethod("setKiosk", &Window::Forward<&N::SetFullScreen, bool>)
      .SetMethod("isKiosk", &Window::Forward<&N::IsFullScreen>)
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
      .SetMethod("capturePage", &Window::CapturePage)
      .SetMethod("setVisibleOnAllWorkspaces",
                 &Window::Forward<&N::SetVisibleOnAllWorkspaces, bool>)
      .SetMethod("isVisibleOnAllWorkspaces", &Window::GetDefault<bool>)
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

}  // namespace ulvo::api

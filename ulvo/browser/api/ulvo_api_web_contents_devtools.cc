// The developer tools of a page: opening and closing them, and what they are
// pointed at.

#include "native_fenk/locker.h"
#include "platform/engine/devtools_agent_host.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"

namespace ulvo::api {
namespace {

// False if the key holds something that is not a T; a missing key keeps `out`.
template <typename T>
bool ReadOptional(const fenk::Dictionary& options, std::string_view key,
                  T* out) {
  v8::Local<v8::Value> value;
  if (!options.Get(key, &value) || value->IsUndefined()) return true;
  return fenk::ConvertFromV8(options.isolate(), value, out);
}

}  // namespace

void WebContents::EnableDeviceEmulation(fenk::Arguments* args,
                                        const fenk::Dictionary& parameters) {
  std::string screen_position = "desktop";
  base::Size screen_size, view_size;
  base::Point view_position, offset;
  double device_scale_factor = 0, scale = 1;
  bool fit_to_view = false;
  const bool converted =
      ReadOptional(parameters, "screenPosition", &screen_position) &&
      (screen_position == "desktop" || screen_position == "mobile") &&
      ReadOptional(parameters, "screenSize", &screen_size) &&
      ReadOptional(parameters, "viewPosition", &view_position) &&
      ReadOptional(parameters, "deviceScaleFactor", &device_scale_factor) &&
      ReadOptional(parameters, "viewSize", &view_size) &&
      ReadOptional(parameters, "fitToView", &fit_to_view) &&
      ReadOptional(parameters, "offset", &offset) &&
      ReadOptional(parameters, "scale", &scale);
  if (!converted) return args->ThrowError();
  if (type_ == REMOTE || !page() || !managed_web_contents()) return;
  page()->EnableDeviceEmulation(screen_size, device_scale_factor);
  std::optional<base::Rect> bounds;
  if (!view_size.IsEmpty()) {
    bounds = base::Rect{view_position.x + offset.x, view_position.y + offset.y,
                        view_size.width, view_size.height};
  }
  managed_web_contents()->view().SetEmulatedBounds(bounds);
  if (!emulating_device_) zoom_before_emulation_ = page()->GetZoomFactor();
  emulating_device_ = true;
  page()->SetZoomFactor(scale > 0 ? scale : 1);
}

void WebContents::DisableDeviceEmulation() {
  if (type_ == REMOTE || !page() || !managed_web_contents()) return;
  page()->DisableDeviceEmulation();
  managed_web_contents()->view().SetEmulatedBounds(std::nullopt);
  if (std::exchange(emulating_device_, false))
    page()->SetZoomFactor(zoom_before_emulation_);
}

void WebContents::OpenDevTools(fenk::Arguments* args) {
  quellmark::InspectableWebContents* const managed = managed_web_contents();
  if (type_ == REMOTE || !managed) return;
  bool detach = false;
  if (type_ == WEB_VIEW) {
    detach = true;
  } else if (args->Length() == 1 && args->PeekNext()->IsObject()) {
    fenk::Dictionary options;
    if (args->GetNext(&options)) {
      const auto alive = weak_factory_.GetWeakPtr();
      bool value;
      // Reading the option may run script.
      if (options.Get("detach", &value)) detach = value;
      if (!alive || !managed_web_contents()) return;
    }
  }
  managed->SetCanDock(!detach);
  managed->ShowDevTools();
}

void WebContents::CloseDevTools() {
  if (type_ != REMOTE && managed_web_contents())
    managed_web_contents()->CloseDevTools();
}

bool WebContents::IsDevToolsOpened() const {
  return type_ != REMOTE && managed_web_contents() &&
         managed_web_contents()->IsDevToolsViewShowing();
}

void WebContents::ToggleDevTools() {
  if (IsDevToolsOpened()) return CloseDevTools();
  if (type_ == REMOTE || !managed_web_contents()) return;
  managed_web_contents()->SetCanDock(type_ != WEB_VIEW);
  managed_web_contents()->ShowDevTools();
}

void WebContents::InspectElement(int x, int y) {
  if (type_ == REMOTE || !managed_web_contents()) return;
  managed_web_contents()->SetCanDock(type_ != WEB_VIEW);
  managed_web_contents()->ShowDevTools();
  if (managed_web_contents()) managed_web_contents()->InspectElement(x, y);
}

void WebContents::InspectServiceWorker() {
  if (type_ == REMOTE || !managed_web_contents()) return;
  for (const auto& host : engine::DevToolsAgentHost::GetOrCreateAll()) {
    if (host->GetType() != engine::DevToolsAgentHost::Type::kServiceWorker)
      continue;
    managed_web_contents()->SetCanDock(type_ != WEB_VIEW);
    managed_web_contents()->ShowDevTools();
    if (managed_web_contents()) managed_web_contents()->AttachTo(host);
    return;
  }
}

void WebContents::AddWorkSpace(fenk::Arguments* args,
                               const std::filesystem::path& path) {
  if (path.empty()) return args->ThrowError("path cannot be empty");
  DevToolsAddFileSystem(path);
}

void WebContents::RemoveWorkSpace(fenk::Arguments* args,
                                  const std::filesystem::path& path) {
  if (path.empty()) return args->ThrowError("path cannot be empty");
  DevToolsRemoveFileSystem(path);
}

v8::Local<v8::Value> WebContents::GetDevToolsWebContentsObject(
    v8::Isolate* isolate) const {
  if (devtools_web_contents_.IsEmpty()) return v8::Null(isolate);
  return devtools_web_contents_.Get(isolate);
}

void WebContents::OnDevToolsOpened() {
  engine::Page* const devtools = GetDevToolsWebContents();
  v8::Isolate* const isolate = this->isolate();
  if (!devtools || !isolate) return;
  {
    fenk::Locker locker(isolate);
    if (GetWrapper().IsEmpty()) return;
    v8::Context::Scope scope(GetWrapper()->GetCreationContextChecked());
    const auto handle = WebContents::CreateFrom(isolate, *devtools);
    if (NativeWindow* window = GetOwnerWindow())
      handle->SetOwnerWindow(*devtools, window);
    devtools_web_contents_.Reset(isolate, handle.ToV8());
  }
  Emit("devtools-opened");
}

void WebContents::OnDevToolsClosed() {
  devtools_web_contents_.Reset();
  Emit("devtools-closed");
}

}  // namespace ulvo::api

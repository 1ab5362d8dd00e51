// The developer tools of a page: opening and closing them, and what they are
// pointed at.

#include <algorithm>
#include <climits>
#include <cmath>

#include "native_fenk/locker.h"
#include "platform/base/strings.h"
#include "platform/engine/devtools_agent_host.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/native_window.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"

namespace ulvo::api {
namespace {

// The offset of the view, whose "x" and "y" may be fractions; missing or
// mistyped ones leave it at the origin.
base::Point ReadOffset(const fenk::Dictionary& parameters) {
  fenk::Dictionary offset;
  double x = 0, y = 0;
  if (!parameters.Get("offset", &offset) || !offset.Get("x", &x) ||
      !offset.Get("y", &y) || !std::isfinite(x) || !std::isfinite(y)) {
    return {};
  }
  const auto round = [](double value) {
    return static_cast<int>(std::clamp<double>(
        std::lround(std::clamp(value, -1e9, 1e9)), INT_MIN, INT_MAX));
  };
  return {round(x), round(y)};
}

// A size as given, negative values included, which emulate nothing.
bool ReadSize(const fenk::Dictionary& parameters, std::string_view key,
              base::Size* out) {
  fenk::Dictionary size;
  base::Size read;
  if (!parameters.Get(key, &size) || !size.Get("width", &read.width) ||
      !size.Get("height", &read.height)) {
    return false;
  }
  *out = read;
  return true;
}

}  // namespace

void WebContents::EnableDeviceEmulation(fenk::Arguments* args,
                                        const fenk::Dictionary& parameters) {
  // Every field is optional, and one that is missing or of another type keeps
  // its default; only a position that is neither of the two is refused.
  if (std::string position; parameters.Get("screenPosition", &position) &&
                            base::ToLowerAscii(position) != "desktop" &&
                            base::ToLowerAscii(position) != "mobile") {
    // The parameters, the only argument, did not convert.
    return args->ThrowTypeError("Error processing argument 0.");
  }
  base::Size screen_size, view_size;
  base::Point view_position;
  double device_scale_factor = 0, scale = 1;
  ReadSize(parameters, "screenSize", &screen_size);
  parameters.Get("viewPosition", &view_position);
  parameters.Get("deviceScaleFactor", &device_scale_factor);
  ReadSize(parameters, "viewSize", &view_size);
  const base::Point offset = ReadOffset(parameters);
  parameters.Get("scale", &scale);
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

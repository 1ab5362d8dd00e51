#include "ulvo/browser/native_window.h"

#include <climits>
#include <optional>

#include "ulvo/browser/window_list.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {
namespace {

constexpr std::chrono::milliseconds kCloseTimeout(5000);
// Long enough for a renderer that recovers at once to go unreported.
constexpr std::chrono::milliseconds kUnresponsiveDelay(50);

// Empty unless the options have at least one of the two keys.
std::optional<base::Size> GetSizeOption(const fenk::Dictionary& options,
                                        std::string_view width_key,
                                        std::string_view height_key,
                                        int fallback) {
  int width = fallback, height = fallback;
  const bool has_width = options.Get(width_key, &width);
  const bool has_height = options.Get(height_key, &height);
  if (!has_width && !has_height) return std::nullopt;
  return base::Size{std::max(width, 0), std::max(height, 0)};
}

}  // namespace

NativeWindow::NativeWindow(quellmark::InspectableWebContents* contents,
                           const fenk::Dictionary& options)
    : has_frame_(options.GetOr("frame", true)),
      transparent_(options.GetOr("transparent", false)),
      icon_(options.GetOr("icon", base::Image())),
      inspectable_web_contents_(contents) {
  Observe(contents->GetWebContents());
  if (transparent_) page()->SetBackgroundColor(0);
  WindowList::AddWindow(this);
}

NativeWindow::~NativeWindow() { NotifyWindowClosed(); }

void NativeWindow::ApplyOptions(const fenk::Dictionary& options) {
  if (base::Point at; options.Get("x", &at.x) && options.Get("y", &at.y)) {
    SetPosition(at);
  } else if (options.GetOr("center", false)) {
    Center();
  }
  ApplySizeOptions(options);

  if (options.GetOr("alwaysOnTop", false)) SetAlwaysOnTop(true);
  if (options.GetOr("fullscreen", false)) SetFullScreen(true);
  if (options.GetOr("kiosk", false)) SetKiosk(true);
  if (options.GetOr("skipTaskbar", false)) SetSkipTaskbar(true);
  if (std::string color; options.Get("backgroundColor", &color)) {
    SetBackgroundColor(color);
  }
  SetTitle(options.GetOr<std::string>("title", kProductName));
  if (options.GetOr("show", true)) Show();
}

void NativeWindow::ApplySizeOptions(const fenk::Dictionary& options) {
  SizeConstraints constraints = GetContentSizeConstraints();
  if (const auto size = GetSizeOption(options, "minWidth", "minHeight", 0)) {
    constraints.SetMinimum(*size);
  }
  if (const auto size =
          GetSizeOption(options, "maxWidth", "maxHeight", INT_MAX)) {
    constraints.SetMaximum(*size);
  }
  if (options.GetOr("useContentSize", false)) {
    SetContentSizeConstraints(constraints);
  } else {
    SetSizeConstraints(constraints);
  }
}

void NativeWindow::SetSize(const base::Size& size) {
  const auto [x, y] = GetPosition();
  SetBounds({x, y, size.width, size.height});
}

void NativeWindow::SetPosition(const base::Point& position) {
  const auto [width, height] = GetSize();
  SetBounds({position.x, position.y, width, height});
}

void NativeWindow::SetContentSize(const base::Size& size) {
  SetSize(ContentSizeToWindowSize(size));
}

base::Size NativeWindow::GetContentSize() const {
  return WindowSizeToContentSize(GetSize());
}

void NativeWindow::SetSizeConstraints(const SizeConstraints& constraints) {
  SetContentSizeConstraints(constraints.Converted(
      std::bind_front(&NativeWindow::WindowSizeToContentSize, this)));
}

SizeConstraints NativeWindow::GetSizeConstraints() const {
  return content_size_constraints_.Converted(
      std::bind_front(&NativeWindow::ContentSizeToWindowSize, this));
}

void NativeWindow::SetContentSizeConstraints(
    const SizeConstraints& constraints) {
  content_size_constraints_ = constraints;
}

void NativeWindow::SetMinimumSize(const base::Size& size) {
  SizeConstraints constraints = GetSizeConstraints();
  constraints.SetMinimum(size);
  SetSizeConstraints(constraints);
}

base::Size NativeWindow::GetMinimumSize() const {
  return GetSizeConstraints().Minimum();
}

void NativeWindow::SetMaximumSize(const base::Size& size) {
  SizeConstraints constraints = GetSizeConstraints();
  constraints.SetMaximum(size);
  SetSizeConstraints(constraints);
}

base::Size NativeWindow::GetMaximumSize() const {
  return GetSizeConstraints().EffectiveMaximum();
}

void NativeWindow::FocusOnWebView() {
  if (page()) page()->Focus();
}

void NativeWindow::BlurWebView() {
  if (page()) page()->Blur();
}

bool NativeWindow::IsWebViewFocused() const {
  return page() && page()->IsFocusedInWindow() && IsFocused();
}

bool NativeWindow::IsDevToolsFocused() const {
  return inspectable_web_contents() &&
         inspectable_web_contents()->view().IsDevToolsViewFocused();
}

void NativeWindow::CapturePage(const base::Rect& area,
                               CaptureCallback callback) {
  if (!page()) return callback({});
  page()->Capture(area, [alive = GetWeakPtr(), callback = std::move(callback)](
                            const base::Bitmap& bitmap) {
    if (alive) callback(bitmap);
  });
}

void NativeWindow::OnMessageReceived(const ipc::Message& message) {
  UlvoViewHostMsg_UpdateDraggableRegions::Dispatch(
      message, std::bind_front(&NativeWindow::UpdateDraggableRegions, this));
}

void NativeWindow::UpdateDraggableRegions(
    std::vector<DraggableRegion> regions) {
  if (!has_frame_) draggable_regions_ = std::move(regions);
}

bool NativeWindow::IsDraggableAt(const base::Point& point) const {
  if (!page()) return false;
  const double x = point.x / page()->GetZoomFactor();
  const double y = point.y / page()->GetZoomFactor();
  bool is_draggable = false;
  for (const auto& [draggable, area] : draggable_regions_) {
    if (x >= area.x && x - area.x < area.width && y >= area.y &&
        y - area.y < area.height) {
      is_draggable = draggable;
    }
  }
  return is_draggable;
}

void NativeWindow::HandleCloseRequest() {
  if (is_closed_) return;
  bool prevent_default = false;
  if (!Notify(&NativeWindowObserver::OnWindowClose, &prevent_default)) return;
  if (prevent_default) return WindowList::WindowCloseCancelled(this);
  if (!page()) return CloseContents();

  is_closing_ = true;
  ScheduleUnresponsiveEvent(kCloseTimeout);
  // If the page agrees, its delegate calls CloseContents.
  page()->RequestClose();
}

void NativeWindow::BeforeUnloadCancelled() {
  is_closing_ = false;
  unresponsive_timer_.Stop();
  WindowList::WindowCloseCancelled(this);
}

// The answer that the window is waiting for will never come.
void NativeWindow::PageDestroyed() {
  if (!is_closing_) return;
  base::TaskRunner::Current()->PostTask(
      weak_factory_.Bind(&NativeWindow::CloseContents));
}

void NativeWindow::CloseContents() {
  if (is_closed_) return;
  Observe(nullptr);
  unresponsive_timer_.Stop();
  CloseImmediately();
  NotifyWindowClosed();
}

void NativeWindow::NotifyWindowClosed() {
  if (std::exchange(is_closed_, true)) return;
  const auto alive = GetWeakPtr();
  WindowList::RemoveWindow(this);
  if (alive) Notify(&NativeWindowObserver::OnWindowClosed);
}

void NativeWindow::RendererUnresponsive() {
  ScheduleUnresponsiveEvent(kUnresponsiveDelay);
}

void NativeWindow::RendererResponsive() {
  unresponsive_timer_.Stop();
  Notify(&NativeWindowObserver::OnRendererResponsive);
}

void NativeWindow::ScheduleUnresponsiveEvent(std::chrono::milliseconds delay) {
  if (unresponsive_timer_.IsRunning()) return;
  unresponsive_timer_.Start(delay, [this] { NotifyWindowUnresponsive(); });
}

void NativeWindow::NotifyWindowUnresponsive() {
  if (is_closed_ || HasModalDialog()) return;
  Notify(&NativeWindowObserver::OnRendererUnresponsive);
}

}  // namespace ulvo

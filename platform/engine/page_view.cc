// The methods of Page that concern its view.

#include "platform/base/internal/async.h"
#include "platform/base/internal/pixbuf.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

// `area` is in device-independent pixels, of which each covers `scale` pixels.
base::Bitmap Crop(cairo_surface_t* surface, const base::Rect& area, int scale) {
  base::Bitmap whole = base::BitmapFromSurface(surface);
  if (area.IsEmpty() || whole.IsEmpty()) return whole;
  const auto clip = [scale](int64_t position, int limit) {
    return static_cast<int>(std::clamp<int64_t>(position * scale, 0, limit));
  };
  const auto [width, height] = whole.size();
  const int left = clip(area.x, width);
  const int top = clip(area.y, height);
  const int right = clip(int64_t{area.x} + area.width, width);
  const int bottom = clip(int64_t{area.y} + area.height, height);
  if (left == right || top == bottom) return {};
  const base::GObjectPtr<GdkPixbuf> part(gdk_pixbuf_new_subpixbuf(
      base::ToPixbuf(whole).get(), left, top, right - left, bottom - top));
  return base::BitmapFromPixbuf(part.get());
}

}  // namespace

void Page::Focus() { gtk_widget_grab_focus(GTK_WIDGET(impl_->view())); }

void Page::Blur() {
  if (!IsFocusedInWindow()) return;
  gtk_window_set_focus(
      GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(impl_->view()))), nullptr);
}

bool Page::IsFocusedInWindow() const {
  return gtk_widget_is_focus(GTK_WIDGET(impl_->view()));
}

double Page::GetZoomFactor() const {
  return webkit_web_view_get_zoom_level(impl_->view());
}

void Page::SetZoomFactor(double factor) {
  webkit_web_view_set_zoom_level(impl_->view(), factor);
}

void Page::SetBackgroundColor(uint32_t argb) {
  const GdkRGBA color = desktop::ToRgba(argb);
  webkit_web_view_set_background_color(impl_->view(), &color);
}

void Page::SendInputEvent(const MouseEvent& event) {
  impl_->synthetic_input().Send(event);
}

void Page::SendInputEvent(const MouseWheelEvent& event) {
  impl_->synthetic_input().Send(event);
}

void Page::SendInputEvent(const KeyboardEvent& event) {
  impl_->synthetic_input().Send(event);
}

base::Size Page::GetViewSize() const {
  GtkWidget* const widget = GTK_WIDGET(impl_->view());
  const int scale = gtk_widget_get_scale_factor(widget);
  return {gtk_widget_get_allocated_width(widget) * scale,
          gtk_widget_get_allocated_height(widget) * scale};
}

void Page::BeginFrameSubscription(
    std::function<void(const base::Bitmap&)> callback) {
  impl_->frame_capture().Start(std::move(callback));
}

void Page::EndFrameSubscription() { impl_->frame_capture().Stop(); }

void Page::Capture(const base::Rect& area,
                   std::function<void(const base::Bitmap&)> callback) {
  WebKitWebView* const view = impl_->view();
  const int scale = gtk_widget_get_scale_factor(GTK_WIDGET(view));
  // The operation keeps the view alive.
  base::CallAsync(
      webkit_web_view_get_snapshot, view, WEBKIT_SNAPSHOT_REGION_VISIBLE,
      WEBKIT_SNAPSHOT_OPTIONS_NONE,
      nullptr)([=, callback = std::move(callback)](GAsyncResult* result) {
    const base::SurfacePtr surface(
        webkit_web_view_get_snapshot_finish(view, result, nullptr));
    callback(surface ? Crop(surface.get(), area, scale) : base::Bitmap());
  });
}

}  // namespace engine

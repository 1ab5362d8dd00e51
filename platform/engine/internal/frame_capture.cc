#include "platform/engine/internal/frame_capture.h"

#include <algorithm>

#include "platform/base/internal/pixbuf.h"
#include "platform/base/task_runner.h"

namespace engine {
namespace {

bool Equal(const base::Bitmap& a, const base::Bitmap& b) {
  return a.size() == b.size() && std::ranges::equal(a.pixels(), b.pixels());
}

}  // namespace

void FrameCapture::Start(Callback callback) {
  Stop();
  callback_ = std::move(callback);
  signals_.Connect(
      view_, "draw",
      [this](cairo_t*) {
        OnDraw();
        return false;
      },
      /*after=*/true);
  // The first frame is the one showing now.
  gtk_widget_queue_draw(GTK_WIDGET(view_));
}

void FrameCapture::Stop() {
  signals_.DisconnectAll();
  callback_ = nullptr;
  copy_pending_ = false;
  last_frame_ = {};
  weak_factory_.InvalidateWeakPtrs();
}

void FrameCapture::OnDraw() {
  if (copying_ || std::exchange(copy_pending_, true)) return;
  // Drawing again within a draw would upset GTK.
  base::TaskRunner::Current()->PostTask([capture = weak_factory_.GetWeakPtr()] {
    if (capture) capture->Copy();
  });
}

void FrameCapture::Copy() {
  copy_pending_ = false;
  GtkWidget* const widget = GTK_WIDGET(view_);
  const int scale = gtk_widget_get_scale_factor(widget);
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  if (width <= 0 || height <= 0 || !gtk_widget_get_realized(widget)) return;
  const base::SurfacePtr surface(cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, width * scale, height * scale));
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  cairo_t* const cairo = cairo_create(surface.get());
  copying_ = true;
  gtk_widget_draw(widget, cairo);
  copying_ = false;
  cairo_destroy(cairo);
  cairo_surface_flush(surface.get());
  base::Bitmap frame = base::BitmapFromSurface(surface.get());
  if (frame.IsEmpty() || Equal(frame, last_frame_)) return;
  last_frame_ = frame;
  // A copy, since the callback may end the subscription.
  const Callback callback = callback_;
  if (callback) callback(frame);
}

}  // namespace engine

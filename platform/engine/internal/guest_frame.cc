#include "platform/engine/internal/guest_frame.h"

#include <cmath>

#include "platform/desktop/internal/gtk_view.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

// Far beyond any screen, but safe to add to.
constexpr double kMostPixels = 1 << 24;

int Scale(int length, double factor) {
  return static_cast<int>(
      std::lround(std::clamp(length * factor, -kMostPixels, kMostPixels)));
}

// Only when it moves, since moving allocates it anew.
void MoveInLayout(GtkWidget* layout, GtkWidget* child, int x, int y) {
  int old_x = 0, old_y = 0;
  gtk_container_child_get(GTK_CONTAINER(layout), child, "x", &old_x, "y",
                          &old_y, nullptr);
  if (old_x != x || old_y != y)
    gtk_layout_move(GTK_LAYOUT(layout), child, x, y);
}

}  // namespace

GuestFrame::GuestFrame(Page& embedder, Page& guest)
    : embedder_(embedder),
      embedder_view_(desktop::ToWidget(embedder.GetView())),
      guest_view_(desktop::ToWidget(guest.GetView())),
      clipper_(
          GTK_WIDGET(g_object_ref_sink(gtk_layout_new(nullptr, nullptr)))) {
  Observe(&guest);
  g_object_set_data(G_OBJECT(clipper_.get()), desktop::kPlacedApart,
                    GINT_TO_POINTER(1));
  GtkWidget* const parent = gtk_widget_get_parent(embedder_view_);
  if (GTK_IS_OVERLAY(parent)) {
    gtk_overlay_add_overlay(GTK_OVERLAY(parent), clipper_.get());
    // The overlay gives each of its children a window of its own, so the
    // embedder's allocation says nothing of where it is. The overlay places
    // it before this, since it was added before this.
    signals_.Connect(parent, "get-child-position",
                     [this](GtkWidget* child, GdkRectangle* out) {
                       if (child != clipper_.get()) return false;
                       int x = 0, y = 0;
                       gtk_widget_translate_coordinates(
                           embedder_view_, container_.get(), 0, 0, &x, &y);
                       *out = {x + visible_.x, y + visible_.y,
                               std::max(visible_.width, 1),
                               std::max(visible_.height, 1)};
                       return true;
                     });
  } else if (GTK_IS_LAYOUT(parent)) {
    // The embedder is a guest itself, whose frame clips this one too, and
    // which moves within its frame as its own embedder scrolls.
    gtk_layout_put(GTK_LAYOUT(parent), clipper_.get(), 0, 0);
    signals_.Connect(embedder_view_, "size-allocate",
                     [this](GdkRectangle*) { Update(); });
  } else {
    return;
  }
  container_.reset(GTK_WIDGET(g_object_ref(parent)));
  // The guest follows the zoom of its embedder, which scales where it is too.
  signals_.Connect(embedder_view_, "notify::zoom-level", [this](GParamSpec*) {
    if (page())
      webkit_web_view_set_zoom_level(page()->impl().view(),
                                     embedder_.GetZoomFactor());
    Update();
  });
  TakeGuestView();
}

GuestFrame::~GuestFrame() {
  signals_.DisconnectAll();
  if (Page* guest = page(); guest && guest->guest_delegate())
    guest->guest_delegate()->SetGuestHost(nullptr);
  ReleaseGuestView();
  // The window may have let go of it already.
  if (container_ && gtk_widget_get_parent(clipper_.get()) == container_.get())
    gtk_container_remove(GTK_CONTAINER(container_.get()), clipper_.get());
}

void GuestFrame::Place(bool shown, const base::Rect& box,
                       const base::Rect& visible) {
  shown_ = shown;
  box_ = box;
  visible_in_page_ = visible;
  Update();
}

void GuestFrame::Update() {
  if (!container_ || !page()) return;
  const double zoom = embedder_.GetZoomFactor();
  const GdkRectangle visible = {Scale(visible_in_page_.x, zoom),
                                Scale(visible_in_page_.y, zoom),
                                Scale(visible_in_page_.width, zoom),
                                Scale(visible_in_page_.height, zoom)};
  // Each change allocates anew, which must not come back here for ever.
  const bool moved = !gdk_rectangle_equal(&visible, &visible_);
  visible_ = visible;
  const base::Size size = contents_size_.value_or(box_.size());
  gtk_widget_set_size_request(guest_view_, std::max(Scale(size.width, zoom), 1),
                              std::max(Scale(size.height, zoom), 1));
  if (gtk_widget_get_parent(guest_view_) == clipper_.get()) {
    MoveInLayout(clipper_.get(), guest_view_, Scale(box_.x, zoom) - visible_.x,
                 Scale(box_.y, zoom) - visible_.y);
  }
  if (GTK_IS_LAYOUT(container_.get()) &&
      gtk_widget_get_parent(embedder_view_) == container_.get()) {
    int x = 0, y = 0;
    gtk_container_child_get(GTK_CONTAINER(container_.get()), embedder_view_,
                            "x", &x, "y", &y, nullptr);
    MoveInLayout(container_.get(), clipper_.get(), x + visible_.x,
                 y + visible_.y);
    gtk_widget_set_size_request(clipper_.get(), std::max(visible_.width, 1),
                                std::max(visible_.height, 1));
  }
  gtk_widget_set_visible(clipper_.get(),
                         shown_ && visible_.width > 0 && visible_.height > 0);
  if (moved && GTK_IS_OVERLAY(container_.get()))
    gtk_widget_queue_resize(container_.get());
}

void GuestFrame::SizeContents(const base::Size& size) {
  contents_size_ = size;
  Update();
}

// The document lays out at the smallest size first, and grows from there to
// what it takes, as far as the largest.
void GuestFrame::EnableAutoResize(const base::Size& min,
                                  const base::Size& max) {
  auto_resize_.emplace(min, max);
  SizeContents(min);
  SendAutoResize();
}

void GuestFrame::DisableAutoResize(const base::Size& size) {
  auto_resize_.reset();
  if (page()) page()->Send(RendererMsg_DisableAutoResize::Create());
  SizeContents(size);
}

void GuestFrame::WillDestroy() { ReleaseGuestView(); }

void GuestFrame::RenderViewReady() { SendAutoResize(); }

// A renderer that has only just started may not have had its page yet.
void GuestFrame::DomReady() { SendAutoResize(); }

void GuestFrame::OnMessageReceived(const ipc::Message& message) {
  RendererHostMsg_DidAutoResize::Dispatch(
      message, [this](int width, int height) {
        if (!auto_resize_) return;
        const auto& [min, max] = *auto_resize_;
        const base::Size size = {std::clamp(width, min.width, max.width),
                                 std::clamp(height, min.height, max.height)};
        SizeContents(size);
        // The delegate may detach the guest.
        if (page() && page()->guest_delegate())
          page()->guest_delegate()->GuestSizeChanged(size);
      });
}

void GuestFrame::PageDestroyed() { ReleaseGuestView(); }

void GuestFrame::SendAutoResize() {
  if (!auto_resize_ || !page()) return;
  const auto& [min, max] = *auto_resize_;
  page()->Send(RendererMsg_EnableAutoResize::Create(min.width, min.height,
                                                    max.width, max.height));
}

void GuestFrame::TakeGuestView() {
  if (GtkWidget* parent = gtk_widget_get_parent(guest_view_))
    gtk_container_remove(GTK_CONTAINER(parent), guest_view_);
  gtk_layout_put(GTK_LAYOUT(clipper_.get()), guest_view_, 0, 0);
  gtk_widget_show(guest_view_);
}

void GuestFrame::ReleaseGuestView() {
  if (!guest_view_) return;
  if (gtk_widget_get_parent(guest_view_) == clipper_.get())
    gtk_container_remove(GTK_CONTAINER(clipper_.get()), guest_view_);
  guest_view_ = nullptr;
  Observe(nullptr);
}

}  // namespace engine

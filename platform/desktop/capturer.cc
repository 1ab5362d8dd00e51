/*
 * Lists and captures screens or windows over an X connection that the first ListSources opens.
 * Both capturers read pixels through GetImage, one from the root window and the other from a
 * window's own pixmap. ListSources has to come before Capture: it fetches the monitors that screen
 * ids index, or has the server keep the windows' pixels. Failures give an empty list or an empty
 * bitmap.
 */
#include "platform/desktop/capturer.h"

#include <xcb/composite.h>

#include <algorithm>
#include <ranges>
#include <thread>

#include "platform/desktop/internal/monitors.h"

namespace desktop {
namespace {

// Expects what every true-colour server of today delivers: blue, green, red and
// a byte that means nothing.
base::Bitmap GetImage(const XcbConnection& x, xcb_drawable_t drawable,
                      const base::Rect& area) {
  const auto image =
      x.Ask(xcb_get_image, xcb_get_image_reply, XCB_IMAGE_FORMAT_Z_PIXMAP,
            drawable, area.x, area.y, area.width, area.height, UINT32_MAX);
  if (!image || (image->depth != 24 && image->depth != 32)) return {};
  const uint8_t* data = xcb_get_image_data(image.get());
  std::vector<uint8_t> pixels(data,
                              data + xcb_get_image_data_length(image.get()));
  // Swaps blue with red and makes the pixel opaque: 10 20 30 00 becomes 30 20 10 FF.
  for (size_t i = 0; i + 3 < pixels.size(); i += base::Bitmap::kBytesPerPixel) {
    std::swap(pixels[i], pixels[i + 2]);
    pixels[i + 3] = UINT8_MAX;
  }
  return base::Bitmap(area.size(), std::move(pixels));
}

class ScreenCapturer : public Capturer {
 public:
  std::vector<Source> ListSources() override {
    if (!x_ && !(x_ = XcbConnection::Open())) return {};
    monitors_ = GetMonitors(*x_);
    std::vector<Source> sources;
    // Ids are positions in `monitors_`: three monitors get 0, 1 and 2. A later listing may
    // therefore give an id to another monitor.
    while (sources.size() < monitors_.size())
      sources.push_back({std::ssize(sources)});
    return sources;
  }

  base::Bitmap Capture(int64_t id) override {
    if (id == kWholeDesktop && x_) {
      const auto root =
          x_->Ask(xcb_get_geometry, xcb_get_geometry_reply, x_->root());
      if (!root) return {};
      return GetImage(*x_, x_->root(), {0, 0, root->width, root->height});
    }
    // This check also guards `x_`: until a connection is open `monitors_` is empty, so every id is
    // turned away.
    if (id < 0 || id >= std::ssize(monitors_)) return {};
    return GetImage(*x_, x_->root(), monitors_[id].bounds);
  }

 private:
  std::unique_ptr<XcbConnection> x_;
  std::vector<Monitor> monitors_;
};

class WindowCapturer : public Capturer {
 public:
  std::vector<Source> ListSources() override {
    if (!x_ && !(x_ = XcbConnection::Open())) return {};
    std::vector<Source> sources;
    const auto stack =
        x_->GetProperty<xcb_window_t>(x_->root(), "_NET_CLIENT_LIST_STACKING");
    // The property lists windows from bottom to top, so going backwards puts the topmost first.
    for (xcb_window_t window : std::views::reverse(stack)) {
      std::string title = GetTitle(window);
      if (!title.empty() && !IsPartOfDesktop(window))
        sources.push_back({window, std::move(title)});
    }
    KeepOffScreen(sources);
    return sources;
  }

  base::Bitmap Capture(int64_t id) override {
    if (!x_ || !can_composite_) return {};
    // Unlike the window, its pixmap can be read where it lies beyond the
    // screen.
    const xcb_pixmap_t pixmap = xcb_generate_id(x_->get());
    // Named anew for each capture, because a redirected window gets a new pixmap when it is
    // resized. If the window is gone or was not redirected, no pixmap comes about and the geometry
    // request below fails.
    xcb_composite_name_window_pixmap(x_->get(), id, pixmap);
    const auto geometry =
        x_->Ask(xcb_get_geometry, xcb_get_geometry_reply, pixmap);
    if (!geometry) return {};
    // The size is that of the pixmap, which also covers the window's border.
    base::Bitmap bitmap =
        GetImage(*x_, pixmap, {0, 0, geometry->width, geometry->height});
    xcb_free_pixmap(x_->get(), pixmap);
    return bitmap;
  }

 private:
  std::string GetTitle(xcb_window_t window) const {
    // The newer property holds UTF-8; older programs set only WM_NAME.
    auto title = x_->GetProperty<char>(window, "_NET_WM_NAME");
    if (title.empty()) title = x_->GetProperty<char>(window, "WM_NAME");
    return {title.begin(), title.end()};
  }

  bool IsPartOfDesktop(xcb_window_t window) const {
    const auto types =
        x_->GetProperty<xcb_atom_t>(window, "_NET_WM_WINDOW_TYPE");
    return std::ranges::count(types,
                              x_->GetAtom("_NET_WM_WINDOW_TYPE_DESKTOP")) ||
           std::ranges::count(types, x_->GetAtom("_NET_WM_WINDOW_TYPE_DOCK"));
  }

  // Has the server keep the pixels of covered windows too, for as long as this
  // connection lasts.
  void KeepOffScreen(const std::vector<Source>& windows) {
    const auto* extension =
        xcb_get_extension_data(x_->get(), &xcb_composite_id);
    // Set before the early return, so that Capture knows the answer even when no window was
    // listed.
    can_composite_ = extension && extension->present;
    if (!can_composite_ || windows.empty()) return;
    for (const Source& window : windows) {
      // In automatic mode the server still draws the windows on the screen itself, so the user
      // sees no change.
      xcb_composite_redirect_window(x_->get(), window.id,
                                    XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    }
    // Comes before the pause, so that the time is not spent while the requests still wait to be
    // sent.
    x_->Sync();
    // Their owners now paint what was covered, and nothing says when they are
    // done.
    constexpr std::chrono::milliseconds kRepaintTime{100};
    std::this_thread::sleep_for(kRepaintTime);
  }

  std::unique_ptr<XcbConnection> x_;
  bool can_composite_ = false;
};

}  // namespace

std::unique_ptr<Capturer> Capturer::ForScreens() {
  return std::make_unique<ScreenCapturer>();
}

std::unique_ptr<Capturer> Capturer::ForWindows() {
  return std::make_unique<WindowCapturer>();
}

}  // namespace desktop

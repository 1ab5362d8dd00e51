#include "ulvo/browser/native_window_views.h"

#include <charconv>
#include <climits>

namespace ulvo {
namespace {

constexpr base::Size kDefaultSize = {800, 600};
constexpr base::Size kLargerThanScreen = {INT_MAX / 10, INT_MAX / 10};

// "#RGB" or "#RRGGBB", whatever the first character is. Anything else is black.
uint32_t ColorFromHexString(std::string_view text) {
  constexpr uint32_t kOpaque = 0xFF000000;
  if (text.size() != 4 && text.size() != 7) return kOpaque;
  std::string digits;
  for (const char digit : text.substr(1)) {
    digits.append(text.size() == 4 ? 2 : 1, digit);
  }
  uint32_t rgb = 0;
  const char* const end = digits.data() + digits.size();
  return std::from_chars(digits.data(), end, rgb, 16).ptr == end ? kOpaque | rgb
                                                                 : kOpaque;
}

int SaturatedAdd(int length, int extra) {
  return std::min(length, INT_MAX - extra) + extra;
}

}  // namespace

std::unique_ptr<NativeWindow> NativeWindow::Create(
    quellmark::InspectableWebContents* contents,
    const fenk::Dictionary& options) {
  return std::make_unique<NativeWindowViews>(contents, options);
}

NativeWindowViews::NativeWindowViews(
    quellmark::InspectableWebContents* contents,
    const fenk::Dictionary& options)
    : NativeWindow(contents, options),
      widget_(this, {.has_frame = has_frame(), .transparent = transparent()}),
      use_content_size_(has_frame() && options.GetOr("useContentSize", false)),
      menu_bar_autohide_(options.GetOr("autoHideMenuBar", false)) {
  widget_.AddView(contents->GetView());
  widget_.SetIcon(icon());
  // Before any size is worked out, since it may change the frame.
  SetResizable(options.GetOr("resizable", true));
  if (options.GetOr("enableLargerThanScreen", false)) {
    SizeConstraints constraints;
    constraints.SetMaximum(kLargerThanScreen);
    SetContentSizeConstraints(constraints);
  }

  const base::Size size = {
      std::max(options.GetOr("width", kDefaultSize.width), 0),
      std::max(options.GetOr("height", kDefaultSize.height), 0)};
  CenterWithSize(use_content_size_ ? ContentSizeToWindowSize(size) : size);
  FocusOnWebView();
}

void NativeWindowViews::Focus() {
  if (IsVisible()) Show();
}

void NativeWindowViews::ShowRestored(bool activate) {
  desktop::WindowState state = placement().state();
  state.minimized = false;
  placement().Show(state, activate);
}

void NativeWindowViews::Maximize() {
  desktop::WindowState state = placement().state();
  state.minimized = false;
  state.maximized = true;
  placement().Show(state, /*activate=*/!IsVisible());
}

bool NativeWindowViews::IsMaximized() const {
  return placement().state().maximized && !IsMinimized();
}

void NativeWindowViews::Minimize() {
  desktop::WindowState state = placement().state();
  state.minimized = true;
  placement().Show(state, /*activate=*/false);
}

void NativeWindowViews::Restore() {
  if (IsMinimized()) return Show();
  desktop::WindowState state = placement().state();
  state.maximized = false;
  placement().SetState(state);
}

void NativeWindowViews::SetFullScreen(bool full_screen) {
  if (!Notify(full_screen ? &NativeWindowObserver::OnWindowEnterFullScreen
                          : &NativeWindowObserver::OnWindowLeaveFullScreen)) {
    return;
  }
  if (full_screen != IsFullScreen() && !IsMinimized()) {
    last_window_state_ =
        full_screen ? ShowState::kFullScreen : ShowState::kNormal;
  }
  desktop::WindowState state = placement().state();
  state.full_screen = full_screen;
  placement().SetState(state);
}

void NativeWindowViews::SetAlwaysOnTop(bool on_top) {
  desktop::WindowState state = placement().state();
  state.always_on_top = on_top;
  placement().SetState(state);
}

void NativeWindowViews::SetBounds(const base::Rect& bounds) {
  placement().SetBounds(bounds);
}

base::Rect NativeWindowViews::GetBounds() const {
  return IsMinimized() ? placement().restored_bounds() : placement().bounds();
}

base::Size NativeWindowViews::GetContentSize() const {
  if (IsMinimized()) return NativeWindow::GetContentSize();
  return layout_.GetPageBounds(placement().client_bounds().size()).size();
}

void NativeWindowViews::Center() {
  CenterWithSize(placement().restored_bounds().size());
}

// A window that does not fit keeps its title bar on the screen.
void NativeWindowViews::CenterWithSize(const base::Size& size) {
  const base::Rect area = placement().GetWorkArea();
  SetBounds({area.x + std::max(area.width - size.width, 0) / 2,
             area.y + std::max(area.height - size.height, 0) / 2, size.width,
             size.height});
}

void NativeWindowViews::SetContentSizeConstraints(
    const SizeConstraints& constraints) {
  NativeWindow::SetContentSizeConstraints(constraints);
  placement().SetSizeLimits(constraints.Minimum(),
                            constraints.EffectiveMaximum());
}

void NativeWindowViews::SetResizable(bool resizable) {
  placement().SetResizable(resizable);
}

base::Size NativeWindowViews::GetDecorationSize() const {
  const base::Size frame = placement().frame().size();
  return {frame.width, frame.height + layout_.menu_height()};
}

base::Size NativeWindowViews::ContentSizeToWindowSize(
    const base::Size& size) const {
  const base::Size extra = GetDecorationSize();
  return {SaturatedAdd(size.width, extra.width),
          SaturatedAdd(size.height, extra.height)};
}

base::Size NativeWindowViews::WindowSizeToContentSize(
    const base::Size& size) const {
  const base::Size extra = GetDecorationSize();
  return {std::max(size.width - extra.width, 0),
          std::max(size.height - extra.height, 0)};
}

void NativeWindowViews::SetTitle(const std::string& title) {
  title_ = title;
  widget_.SetTitle(title);
}

void NativeWindowViews::SetBackgroundColor(const std::string& color) {
  const uint32_t argb = ColorFromHexString(color);
  widget_.SetBackgroundColor(argb);
  // The page's view covers the window even while it shows nothing.
  if (page()) page()->SetBackgroundColor(argb);
}

}  // namespace ulvo

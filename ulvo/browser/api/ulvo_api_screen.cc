// The script object that describes the displays and reports their changes.

#include <algorithm>
#include <cmath>

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "ulvo/browser/browser.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/display_converter.h"

namespace ulvo::api {
namespace {

using desktop::Display;

std::vector<std::string> GetChangedMetrics(const Display& old,
                                           const Display& now) {
  std::vector<std::string> changed;
  if (old.bounds != now.bounds) changed.push_back("bounds");
  if (old.work_area != now.work_area) changed.push_back("workArea");
  if (old.scale_factor != now.scale_factor) changed.push_back("scaleFactor");
  if (old.rotation_degrees != now.rotation_degrees)
    changed.push_back("rotation");
  return changed;
}

// 0 inside the rectangle.
double Distance(const base::Rect& rect, double x, double y) {
  return std::hypot(
      std::max({rect.x - x, x - (rect.x + rect.width - 1), 0.0}),
      std::max({rect.y - y, y - (rect.y + rect.height - 1), 0.0}));
}

class Screen : public fenk::EventEmitter {
 public:
  static constexpr char kClassName[] = "Screen";

  static void BuildPrototype(fenk::ObjectTemplateBuilder<Screen> builder) {
    builder.SetMethod("getCursorScreenPoint", &Screen::GetCursorScreenPoint)
        .SetMethod("getPrimaryDisplay", &Screen::GetPrimaryDisplay)
        .SetMethod("getAllDisplays", &Screen::GetAllDisplays)
        .SetMethod("getDisplayNearestPoint", &Screen::GetDisplayNearestPoint)
        .SetMethod("getDisplayMatching", &Screen::GetDisplayMatching);
  }

  // Null if there is no display to ask.
  static std::unique_ptr<Screen> Create() {
    auto self = std::make_unique<Screen>();
    self->screen_ = desktop::Screen::Create(
        std::bind_front(&Screen::OnDisplaysChanged, self.get()));
    if (!self->screen_) return nullptr;
    self->displays_ = self->screen_->GetAllDisplays();
    return self;
  }

 private:
  base::Point GetCursorScreenPoint() const {
    return screen_->GetCursorScreenPoint();
  }

  const std::vector<Display>& GetAllDisplays() const { return displays_; }

  Display GetPrimaryDisplay() const {
    const auto displays = screen_->GetAllDisplays();
    return displays.empty() ? Display() : displays.front();
  }

  Display GetDisplayNearestPoint(base::Point point) const {
    return FindNearest(point.x, point.y);
  }

  Display GetDisplayMatching(base::Rect rect) const {
    return FindNearest(int64_t{rect.x} + rect.width / 2,
                       int64_t{rect.y} + rect.height / 2);
  }

  Display FindNearest(double x, double y) const {
    const auto displays = screen_->GetAllDisplays();
    if (displays.empty()) return {};
    return std::ranges::min(displays, {}, [=](const Display& each) {
      return Distance(each.bounds, x, y);
    });
  }

  // Updates the list one display at a time, so that each event finds it right.
  void OnDisplaysChanged() {
    const auto current = screen_->GetAllDisplays();
    for (const Display& old : std::vector(displays_)) {
      if (std::ranges::count(current, old.id, &Display::id)) continue;
      displays_.erase(std::ranges::find(displays_, old.id, &Display::id));
      Emit("display-removed", old);
    }
    for (const Display& now : current) {
      const auto known = std::ranges::find(displays_, now.id, &Display::id);
      if (known == displays_.end()) {
        displays_.push_back(now);
        Emit("display-added", now);
      } else if (const auto changed =
                     GetChangedMetrics(std::exchange(*known, now), now);
                 !changed.empty()) {
        Emit("display-metrics-changed", now, changed);
      }
    }
  }

  std::unique_ptr<desktop::Screen> screen_;
  // In the order in which they appeared.
  std::vector<Display> displays_;
};

void Initialize(fenk::Dictionary exports) {
  v8::Isolate* const isolate = exports.isolate();
  if (!Browser::Get().IsReady()) {
    isolate->ThrowError(
        "Cannot initialize \"screen\" module before app is ready");
  } else if (auto screen = Screen::Create()) {
    exports.Set("screen", fenk::CreateHandle(isolate, std::move(screen)));
  } else {
    isolate->ThrowError("Failed to get screen information");
  }
}

const BuiltinModule kModule("ulvo_common_screen", Initialize);

}  // namespace
}  // namespace ulvo::api

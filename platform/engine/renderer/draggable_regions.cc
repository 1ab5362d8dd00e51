#include "platform/engine/renderer/draggable_regions.h"

#include "platform/base/strings.h"
#include "platform/base/value.h"
#include "platform/engine/internal/script_context_impl.h"
#include "platform/engine/renderer/internal/app_region_property.js.h"
#include "platform/engine/renderer/internal/render_view_impl.h"
#include "platform/engine/renderer/internal/watch_app_regions.js.h"

namespace engine {
namespace {

constexpr char kUrl[] = "vantorin:app-regions";

// Out of the reach of the page, and of its content security policy.
ScriptContext GetPrivateContext(RenderView& view) {
  static WebKitScriptWorld* const world = webkit_script_world_new();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  return WrapScriptContext(webkit_frame_get_javascript_context_for_script_world(
      view.impl().GetMainFrame(), world));
  G_GNUC_END_IGNORE_DEPRECATIONS
}

std::vector<AppRegion> ParseRegions(const std::u16string& json) {
  std::vector<AppRegion> regions;
  for (const base::Value& region :
       base::Value::parse(base::Utf16ToUtf8(json))) {
    regions.push_back(
        {region["draggable"],
         {region["x"], region["y"], region["width"], region["height"]}});
  }
  return regions;
}

}  // namespace

void WatchDraggableRegions(
    RenderView& view,
    std::function<void(const std::vector<AppRegion>&)> changed) {
  view.GetScriptContext().Evaluate(embedded::kAppRegionPropertyJs, kUrl);

  const auto report =
      [changed = std::move(changed)](std::span<ScriptValue> arguments) {
        changed(ParseRegions(std::get<std::u16string>(arguments[0])));
        return ScriptValue();
      };
  const ScriptContext context = GetPrivateContext(view);
  if (const auto watch = context.Evaluate(embedded::kWatchAppRegionsJs, kUrl)) {
    context.Call(std::get<ScriptObject>(*watch),
                 {context.CreateFunction(report)});
  }
}

}  // namespace engine

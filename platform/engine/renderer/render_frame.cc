#include "platform/engine/renderer/render_frame.h"

#include "platform/base/glib_ptr.h"
#include "platform/engine/internal/script_context_impl.h"
#include "platform/engine/renderer/internal/render_frame_impl.h"

namespace engine {
namespace {

// A frame that has left its page keeps its object for a while, but it has no
// window of a page any more.
constexpr char kInPage[] = "!window.closed";

}  // namespace

std::optional<ScriptContext> RenderFrame::GetScriptContext() const {
  const base::GObjectPtr<WebKitFrame> frame(impl_->Get());
  if (!frame) return std::nullopt;
  // Its replacement cannot share memory with script.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  JSGlobalContextRef global =
      webkit_frame_get_javascript_global_context(frame.get());
  G_GNUC_END_IGNORE_DEPRECATIONS
  if (!global) return std::nullopt;
  ScriptContext context = WrapScriptContext(global);
  const auto in_page = context.Evaluate(kInPage, "vantorin:frame");
  if (!in_page || !std::holds_alternative<bool>(*in_page) ||
      !std::get<bool>(*in_page))
    return std::nullopt;
  return context;
}

bool RenderFrame::IsMainFrame() const {
  const base::GObjectPtr<WebKitFrame> frame(impl_->Get());
  return frame && webkit_frame_is_main_frame(frame.get());
}

}  // namespace engine

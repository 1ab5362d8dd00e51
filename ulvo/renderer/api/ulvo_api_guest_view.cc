// The elements of a document that show guest pages, for the script library:
// each is known by its element instance id, which the main process registers
// its guest under. Positions are in CSS pixels of the document's view.

#include <map>
#include <memory>

#include "native_fenk/callback.h"
#include "platform/engine/renderer/browser_plugin.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/geometry_converter.h"
#include "ulvo/renderer/guest_view_container.h"
#include "ulvo/renderer/page_environment.h"

namespace ulvo::api {
namespace {

// Those of the process; a document destroys its own when it goes.
std::map<int, std::unique_ptr<engine::BrowserPlugin>>& Plugins() {
  static auto* const plugins =
      new std::map<int, std::unique_ptr<engine::BrowserPlugin>>;
  return *plugins;
}

engine::BrowserPlugin* Find(int element_instance_id) {
  const auto plugin = Plugins().find(element_instance_id);
  return plugin == Plugins().end() ? nullptr : plugin->second.get();
}

// Answers the new element's instance id, or 0 outside a page.
int CreateElement(fenk::Arguments* args) {
  PageEnvironment* const page = PageEnvironment::From(args->isolate());
  if (!page) return 0;
  auto plugin = std::make_unique<engine::BrowserPlugin>(
      page->view(), std::make_unique<GuestViewContainer>());
  const int id = plugin->element_instance_id();
  Plugins().emplace(id, std::move(plugin));
  return id;
}

void DestroyElement(int element_instance_id) {
  Plugins().erase(element_instance_id);
}

void Attach(int element_instance_id) {
  if (engine::BrowserPlugin* plugin = Find(element_instance_id))
    plugin->Attach();
}

void Place(int element_instance_id, bool shown, const base::Rect& box,
           const base::Rect& visible) {
  if (engine::BrowserPlugin* plugin = Find(element_instance_id))
    plugin->Place(shown, box, visible);
}

void SetResizeCallback(int element_instance_id,
                       std::function<void(const base::Size&)> callback) {
  if (auto* container =
          GuestViewContainer::FromElementInstanceId(element_instance_id))
    container->SetElementResizeCallback(std::move(callback));
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("createElement", CreateElement)
      .SetMethod("destroyElement", DestroyElement)
      .SetMethod("attach", Attach)
      .SetMethod("place", Place)
      .SetMethod("setResizeCallback", SetResizeCallback);
}

const BuiltinModule kModule("ulvo_renderer_guest_view", Initialize);

}  // namespace
}  // namespace ulvo::api

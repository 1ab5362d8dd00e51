// The two functions with which the script library registers a guest with its
// embedder and element, and removes it.

#include "native_fenk/v8_value_converter.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"
#include "ulvo/browser/ulvo_browser_context.h"
#include "ulvo/browser/web_contents_preferences.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

WebViewManager* GetManager(engine::Page& embedder) {
  return static_cast<UlvoBrowserContext&>(embedder.browser_context())
      .GetGuestManager();
}

void AddGuest(int guest_instance_id, int element_instance_id,
              WebContents* embedder, WebContents* guest,
              const base::DictionaryValue& web_preferences) {
  engine::Page* const embedder_page = embedder->page();
  engine::Page* const guest_page = guest->page();
  if (!embedder_page || !guest_page) return;
  if (WebViewManager* manager = GetManager(*embedder_page)) {
    manager->AddGuest(guest_instance_id, element_instance_id, *embedder_page,
                      *guest_page);
  }
  if (auto* preferences = WebContentsPreferences::FromWebContents(*guest_page))
    preferences->Merge(web_preferences);
}

void RemoveGuest(WebContents* embedder, int guest_instance_id) {
  engine::Page* const embedder_page = embedder->page();
  if (!embedder_page) return;
  if (WebViewManager* manager = GetManager(*embedder_page))
    manager->RemoveGuest(guest_instance_id);
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("addGuest", AddGuest).SetMethod("removeGuest", RemoveGuest);
}

const BuiltinModule kModule("ulvo_browser_web_view_manager", Initialize);

}  // namespace
}  // namespace ulvo::api

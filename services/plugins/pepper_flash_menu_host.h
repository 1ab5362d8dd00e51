// Shows a plug-in's own context menu on its page and reports the chosen entry.
// Renderer main thread.

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/plugin/renderer_ppapi_host.h"

namespace plugins {

// The menu as the plug-in describes it.
struct PlayerMenu;
struct PlayerMenuItem {
  int32_t type = 0;  // 0 normal, 1 checkbox, 2 separator, 3 submenu.
  std::string name;
  int32_t id = 0;
  bool enabled = false;
  bool checked = false;
  std::unique_ptr<PlayerMenu> submenu;
};
struct PlayerMenu {
  uint32_t count = 0;
  std::vector<PlayerMenuItem> items;
};

// Nothing for bytes that are no menu, or one too deep or too large to be read.
std::optional<PlayerMenu> ReadPlayerMenu(const std::string& bytes);

class PepperFlashMenuHost : public plugin::ResourceHost,
                            public plugin::ContextMenuClient {
 public:
  PepperFlashMenuHost(plugin::RendererPpapiHost& host, int32_t instance,
                      const PlayerMenu& menu);
  ~PepperFlashMenuHost() override;

  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override;

 private:
  struct MenuItem {
    std::u16string label;
    int32_t type;  // 0 option, 1 checkable option, 3 separator, 4 submenu.
    uint32_t action;
    bool enabled;
    bool checked;
    std::vector<MenuItem> submenu;
  };

  // plugin::ContextMenuClient:
  void OnMenuAction(int request_id, uint32_t action) override;
  void OnMenuClosed(int request_id) override;

  bool ConvertMenu(const PlayerMenu* menu, int depth,
                   std::vector<MenuItem>& items);
  int32_t OnHostMsgShow(int32_t x, int32_t y, plugin::ReplyContext& context);
  void SendMenuReply(int32_t result, int32_t id);

  plugin::RendererPpapiHost& host_;
  const int32_t instance_;
  bool showing_ = false;
  int context_menu_request_id_ = 0;
  std::vector<MenuItem> menu_items_;
  std::vector<int32_t> menu_id_map_;
  bool has_saved_action_ = false;
  uint32_t saved_action_ = 0;
  // How later replies reach the plug-in.
  plugin::ReplyContext reply_;
};

}  // namespace plugins

#include "services/plugins/pepper_flash_menu_host.h"

#include "platform/base/strings.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {
namespace {

enum PlayerItemType {
  kNormal = 0,
  kCheckbox = 1,
  kSeparator = 2,
  kSubmenu = 3
};
enum MenuItemType {
  kOption = 0,
  kCheckable = 1,
  kMenuSeparator = 3,
  kMenu = 4
};

constexpr int kMaxMenuDepth = 2;
constexpr uint32_t kMaxMenuEntries = 50;
constexpr size_t kMaxMenuIdMapEntries = 501;

// Reading stops before conversion would: one level deeper than a menu may be,
// and a few more entries than it may hold.
constexpr int kMaxReadDepth = kMaxMenuDepth + 1;
constexpr int kMaxReadItems = 4 * kMaxMenuIdMapEntries;

bool ReadMenu(ipc::Reader& reader, int depth, int& items_read,
              PlayerMenu& menu) {
  if (depth > kMaxReadDepth || !reader.Read(&menu.count)) return false;
  uint32_t listed;
  if (!reader.Read(&listed)) return false;
  for (; listed > 0; --listed) {
    if (++items_read > kMaxReadItems) return false;
    PlayerMenuItem& item = menu.items.emplace_back();
    if (!reader.Read(&item.type) || !reader.Read(&item.name) ||
        !reader.Read(&item.id) || !reader.Read(&item.enabled) ||
        !reader.Read(&item.checked))
      return false;
    if (item.type == kSubmenu) {
      item.submenu = std::make_unique<PlayerMenu>();
      if (!ReadMenu(reader, depth + 1, items_read, *item.submenu)) return false;
    }
  }
  return true;
}

void Flatten(const auto& items, int32_t parent,
             std::vector<engine::MenuEntry>& entries) {
  for (const auto& item : items) {
    const int32_t index = static_cast<int32_t>(entries.size());
    entries.push_back({item.label, item.type, item.action, item.enabled,
                       item.checked, parent});
    Flatten(item.submenu, index, entries);
  }
}

}  // namespace

std::optional<PlayerMenu> ReadPlayerMenu(const std::string& bytes) {
  ipc::Reader reader(bytes);
  PlayerMenu menu;
  int items_read = 0;
  if (!ReadMenu(reader, 0, items_read, menu) || !reader.AtEnd())
    return std::nullopt;
  return menu;
}

PepperFlashMenuHost::PepperFlashMenuHost(plugin::RendererPpapiHost& host,
                                         int32_t instance,
                                         const PlayerMenu& menu)
    : host_(host), instance_(instance) {
  // Action 0 names no entry.
  menu_id_map_.push_back(0);
  if (!ConvertMenu(&menu, 0, menu_items_)) {
    menu_items_.clear();
    menu_id_map_.clear();
  }
}

PepperFlashMenuHost::~PepperFlashMenuHost() {
  if (!showing_) return;
  if (plugin::PluginInstance* const instance =
          host_.GetPluginInstance(instance_))
    instance->CancelContextMenu(context_menu_request_id_);
}

bool PepperFlashMenuHost::ConvertMenu(const PlayerMenu* menu, int depth,
                                      std::vector<MenuItem>& items) {
  if (depth > kMaxMenuDepth || !menu) return false;
  items.clear();
  if (menu->count == 0) return true;
  if (menu->items.size() < menu->count || menu->count > kMaxMenuEntries)
    return false;
  for (uint32_t i = 0; i < menu->count; ++i) {
    const PlayerMenuItem& player = menu->items[i];
    MenuItem item;
    switch (player.type) {
      case kNormal:
        item.type = kOption;
        break;
      case kCheckbox:
        item.type = kCheckable;
        break;
      case kSeparator:
        item.type = kMenuSeparator;
        break;
      case kSubmenu:
        item.type = kMenu;
        break;
      default:
        return false;
    }
    item.label = base::Utf8ToUtf16(player.name);
    if (menu_id_map_.size() >= kMaxMenuIdMapEntries) return false;
    item.action = static_cast<uint32_t>(menu_id_map_.size());
    menu_id_map_.push_back(player.id);
    item.enabled = player.enabled;
    item.checked = player.checked;
    if (player.type == kSubmenu &&
        !ConvertMenu(player.submenu.get(), depth + 1, item.submenu))
      return false;
    items.push_back(std::move(item));
  }
  return true;
}

int32_t PepperFlashMenuHost::OnResourceMessage(
    const plugin::HostMessage& message, plugin::ReplyContext& context) {
  return plugin::Handle<VT_FLASH_MENU_SHOW, int32_t, int32_t>(
             message,
             [&](int32_t x, int32_t y) { return OnHostMsgShow(x, y, context); })
      .value_or(VT_FAILED);
}

int32_t PepperFlashMenuHost::OnHostMsgShow(int32_t x, int32_t y,
                                           plugin::ReplyContext& context) {
  // A request while a menu is open must not take the open menu's way back.
  if (!showing_) reply_ = context;
  const auto refuse = [&](int32_t result) {
    context.SendReply(result, plugin::WriteParams(int32_t{-1}));
    return result;
  };
  if (menu_items_.empty()) return refuse(VT_FAILED);
  if (showing_) return refuse(VT_IN_PROGRESS);
  // The instance can have left its frame.
  plugin::PluginInstance* const instance = host_.GetPluginInstance(instance_);
  if (!instance) return refuse(VT_FAILED);
  std::vector<engine::MenuEntry> entries;
  Flatten(menu_items_, -1, entries);
  const int request = instance->ShowContextMenu({x, y}, entries, *this);
  if (!request) return refuse(VT_FAILED);
  showing_ = true;
  context_menu_request_id_ = request;
  return VT_OK;
}

void PepperFlashMenuHost::OnMenuAction(int request_id, uint32_t action) {
  has_saved_action_ = true;
  saved_action_ = action;
}

void PepperFlashMenuHost::OnMenuClosed(int request_id) {
  // Action 0 is reserved, so it is no choice.
  if (has_saved_action_ && saved_action_ > 0 &&
      saved_action_ < menu_id_map_.size()) {
    SendMenuReply(VT_OK, menu_id_map_[saved_action_]);
  } else {
    SendMenuReply(VT_USER_CANCEL, -1);
  }
  has_saved_action_ = false;
  saved_action_ = 0;
  showing_ = false;
  context_menu_request_id_ = 0;
}

void PepperFlashMenuHost::SendMenuReply(int32_t result, int32_t id) {
  reply_.SendReply(result, plugin::WriteParams(id));
}

}  // namespace plugins

#include "ulvo/common/native_fenk_converters/content_converter.h"

#include "native_fenk/callback.h"
#include "native_fenk/dictionary.h"

namespace fenk {
namespace {

// The engine's menu item types.
enum ItemType : int32_t {
  kOption = 0,
  kCheckableOption = 1,
  kGroup = 2,
  kSeparator = 3,
  kSubMenu = 4,
};

const char* ItemTypeName(int32_t type) {
  switch (type) {
    case kCheckableOption:
      return "checkbox";
    case kGroup:
      return "radio";
    case kSeparator:
      return "separator";
    case kSubMenu:
      return "submenu";
    default:
      return "normal";
  }
}

// The items whose parent is the entry at `parent` (-1: the menu itself).
std::vector<v8::Local<v8::Value>> ItemsToV8(
    v8::Isolate* isolate, const ulvo::ContextMenuWithPage& value,
    int32_t parent) {
  std::vector<v8::Local<v8::Value>> items;
  const auto& entries = value.menu.entries;
  for (size_t i = 0; i < entries.size(); ++i) {
    const engine::MenuEntry& entry = entries[i];
    if (entry.parent != parent) continue;
    Dictionary item = Dictionary::CreateEmpty(isolate);
    if (entry.type == kCheckableOption || entry.type == kGroup)
      item.Set("checked", entry.checked);
    if (entry.type != kSeparator)
      item.Set("label", entry.label).Set("enabled", entry.enabled);
    item.Set("type", ItemTypeName(entry.type));
    if (entry.type == kSubMenu) {
      item.Set("submenu", ItemsToV8(isolate, value, static_cast<int32_t>(i)));
    } else if (entry.action != 0) {
      item.Set("click",
               std::function<void()>([run = value.run_command,
                                      action = entry.action] { run(action); }));
    }
    items.push_back(item.GetHandle());
  }
  return items;
}

}  // namespace

v8::Local<v8::Value> Converter<ulvo::ContextMenuWithPage>::ToV8(
    v8::Isolate* isolate, const ulvo::ContextMenuWithPage& value) {
  return Dictionary::CreateEmpty(isolate)
      .Set("x", value.menu.position.x)
      .Set("y", value.menu.position.y)
      .Set("menu", ItemsToV8(isolate, value, -1))
      .GetHandle();
}

}  // namespace fenk

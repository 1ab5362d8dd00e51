// A page's own context menu, as the page object hands it to script.

#pragma once

#include <functional>

#include "native_fenk/converter.h"
#include "platform/engine/page_delegate.h"

namespace ulvo {

// The menu and what runs the page's command of one of its items.
struct ContextMenuWithPage {
  const engine::PluginContextMenu& menu;
  std::function<void(uint32_t action)> run_command;
};

}  // namespace ulvo

namespace fenk {

// {x, y, menu}. Each item has "type"; options, check items and submenus have
// "label" and "enabled"; check items have "checked"; a submenu has "submenu",
// and any other item with a command has "click", which can be called once.
template <>
struct Converter<ulvo::ContextMenuWithPage> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   const ulvo::ContextMenuWithPage& value);
};

}  // namespace fenk

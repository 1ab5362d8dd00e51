/*
 * Keeps the registry of native modules and binds each one to an environment under its name. Static
 * constructors put the linked modules in a list, and AddAllTo later combines that list with the
 * fixed table. It gives each name one of two callbacks: Initialize, which fills the exports, or
 * Refuse, which throws. The process type is thus settled when the environment is set up, while the
 * check for worker threads waits until a script loads the module.
 */
#include "ulvo/common/builtin_modules.h"

#include <uv.h>

#include <algorithm>
#include <string>
#include <vector>

#include "native_fenk/converter.h"

namespace ulvo {
namespace {

using Record = BuiltinModule::Record;

constexpr std::string_view kBrowser = "browser";
constexpr std::string_view kRenderer = "renderer";
constexpr std::string_view kCommon = "common";

// The modules of the script API, in the order in which every environment is
// offered them. The screen module has a common name, but it needs the
// application object, which only the main process has.
constexpr Record kRecords[] = {
    {"ulvo_browser_app", kBrowser},
    {"ulvo_browser_auto_updater", kBrowser},
    {"ulvo_browser_content_tracing", kBrowser},
    {"ulvo_browser_dialog", kBrowser},
    {"ulvo_browser_desktop_capturer", kBrowser},
    {"ulvo_browser_download_item", kBrowser},
    {"ulvo_browser_menu", kBrowser},
    {"ulvo_browser_power_monitor", kBrowser},
    {"ulvo_browser_power_save_blocker", kBrowser},
    {"ulvo_browser_protocol", kBrowser},
    {"ulvo_browser_global_shortcut", kBrowser},
    {"ulvo_browser_session", kBrowser},
    {"ulvo_browser_tray", kBrowser},
    {"ulvo_browser_web_contents", kBrowser},
    {"ulvo_browser_web_view_manager", kBrowser},
    {"ulvo_browser_window", kBrowser},
    {"ulvo_common_zarn", kCommon},
    {"ulvo_common_clipboard", kCommon},
    {"ulvo_common_crash_reporter", kCommon},
    {"ulvo_common_id_weak_map", kCommon},
    {"ulvo_common_native_image", kCommon},
    {"ulvo_common_screen", kBrowser},
    {"ulvo_common_shell", kCommon},
    {"ulvo_common_v8_util", kCommon},
    {"ulvo_renderer_ipc", kRenderer},
    {"ulvo_renderer_web_frame", kRenderer},
};

// Null means that the script API has no such module. Otherwise the pointer is into the static
// table and stays valid.
const Record* FindRecord(std::string_view name) {
  const auto* found = std::ranges::find(kRecords, name, &Record::name);
  return found == std::end(kRecords) ? nullptr : found;
}

// "renderer" for "ulvo_renderer_bridge".
std::string_view MiddleWord(std::string_view name) {
  // Without an underscore, find gives npos and adding 1 wraps to 0, so nothing is removed and the
  // whole name is returned.
  name.remove_prefix(std::min(name.find('_') + 1, name.size()));
  return name.substr(0, name.find('_'));
}

// An empty process type, as in the script-runtime mode, matches none of the table's browser or
// renderer records, which leaves the common ones.
bool Serves(const Record& record, std::string_view process_type) {
  return record.process_type == kCommon || record.process_type == process_type;
}

// The modules whose code this library holds, in the order of their static
// initialisers.
std::vector<const BuiltinModule*>& GetLinkedModules() {
  // A local static is built on first use, so modules in other source files can register whatever
  // the order of static initialisation.
  static std::vector<const BuiltinModule*> modules;
  return modules;
}

}  // namespace

// The table wins over both the argument and the name: "ulvo_common_screen" becomes a browser
// module although its middle word is "common". The record keeps pointers into `name`, which must
// therefore outlive the module, as a string literal does.
BuiltinModule::BuiltinModule(const char* name, Initializer initialize,
                             std::string_view process_type)
    : record_(FindRecord(name)       ? *FindRecord(name)
              : process_type.empty() ? Record{name, MiddleWord(name)}
                                     : Record{name, process_type}),
      initialize_(initialize) {
  // The list holds this address for good, so a module must have static lifetime.
  GetLinkedModules().push_back(this);
}

void BuiltinModule::AddAllTo(node::Environment* environment,
                             std::string_view process_type) {
  const std::vector<const BuiltinModule*>& linked = GetLinkedModules();
  // `record` must refer to the table or to a module's own record, never to a temporary, because
  // Refuse receives its address and reads it much later.
  const auto add = [&](const Record& record, const BuiltinModule* module) {
    if (module && Serves(record, process_type)) {
      node::AddLinkedBinding(environment, record.name, Initialize,
                             const_cast<BuiltinModule*>(module));
    } else {
      node::AddLinkedBinding(environment, record.name, Refuse,
                             const_cast<Record*>(&record));
    }
  };
  // The table goes first, in its own order. An entry without linked code is still added, with a
  // null module, so that loading it throws a clear error.
  for (const Record& record : kRecords) {
    const auto found =
        std::ranges::find_if(linked, [&](const BuiltinModule* module) {
          // Compared as string views, since comparing the char pointers would compare addresses.
          return std::string_view(module->record_.name) == record.name;
        });
    add(record, found == linked.end() ? nullptr : *found);
  }
  // Then come linked modules that the table does not name. The others were added above, and a
  // second binding of the same name must be avoided.
  for (const BuiltinModule* module : linked) {
    if (!FindRecord(module->record_.name)) add(module->record_, module);
  }
}

void BuiltinModule::Initialize(v8::Local<v8::Object> exports,
                               v8::Local<v8::Value>,
                               v8::Local<v8::Context> context,
                               void* module_record) {
  v8::Isolate* const isolate = context->GetIsolate();
  // This is the pointer that AddAllTo registered, and it is only read here.
  const auto* module = static_cast<BuiltinModule*>(module_record);
  // A worker thread sees the modules of its parent.
  if (module->record_.process_type != kCommon &&
      node::GetCurrentEventLoop(isolate) != uv_default_loop()) {
    // A worker runs its own event loop, not the default one. There "ulvo_browser_app" throws,
    // while "ulvo_common_zarn" goes on to its initialiser.
    isolate->ThrowError("This module cannot be used in a worker thread");
  } else {
    module->initialize_({isolate, exports});
  }
}

// Throws instead of leaving the exports empty, so the script fails where it loads the module and
// not at some later use.
void BuiltinModule::Refuse(v8::Local<v8::Object>, v8::Local<v8::Value>,
                           v8::Local<v8::Context> context, void* record) {
  const auto& refused = *static_cast<const Record*>(record);
  const std::string_view processes = refused.process_type == kRenderer
                                         ? "renderer processes"
                                         : "the main process";
  v8::Isolate* const isolate = context->GetIsolate();
  isolate->ThrowError(fenk::StringToV8(
      isolate, "Module \"" + std::string(refused.name) +
                   "\" is only available in " + std::string(processes)));
}

}  // namespace ulvo

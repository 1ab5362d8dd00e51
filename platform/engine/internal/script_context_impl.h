// Makes a ScriptContext from JavaScriptCore's own handle.

#pragma once

#include <JavaScriptCore/JavaScript.h>

#include "platform/engine/script_context.h"

namespace engine {

// Takes a reference of its own to `context`.
ScriptContext WrapScriptContext(JSGlobalContextRef context);

}  // namespace engine

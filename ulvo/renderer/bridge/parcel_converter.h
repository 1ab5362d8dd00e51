// Converts the content of a parcel: a string, which is copied, or an array
// buffer, whose bytes are shared.

#pragma once

#include "native_fenk/converter.h"
#include "platform/engine/script_context.h"

namespace fenk {

FENK_DECLARE_CONVERTER(engine::ScriptValue);

}  // namespace fenk

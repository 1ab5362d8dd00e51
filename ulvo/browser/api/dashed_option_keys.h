#pragma once

#include <v8.h>

namespace ulvo::api {

// Renames keys such as "min-width" to "minWidth", in `options` itself and in
// every object that it leads to.
void ConvertDashedOptionKeys(v8::Isolate* isolate,
                             v8::Local<v8::Object> options);

}  // namespace ulvo::api

// Conversions between script values and value trees, for data that has no
// converter of its own.
//
// Nothing in a script value makes its conversion fail as a whole. What a tree
// cannot hold (undefined, functions, anything below 100 levels) is left out of
// a dictionary and is null in a list. Every occurrence of an object after the
// first is null, accessors are skipped, and the holes of an array close up.

#pragma once

#include <optional>

#include "native_fenk/converter.h"
#include "platform/base/value.h"

namespace fenk {

class V8ValueConverter {
 public:
  static v8::Local<v8::Value> ToV8Value(const base::Value& value,
                                        v8::Local<v8::Context> context);

  // Nothing if `value` itself is one that a tree cannot hold.
  static std::optional<base::Value> FromV8Value(v8::Local<v8::Value> value,
                                                v8::Local<v8::Context> context);
};

FENK_DECLARE_CONVERTER(base::Value);
FENK_DECLARE_CONVERTER(base::ListValue);
FENK_DECLARE_CONVERTER(base::DictionaryValue);

}  // namespace fenk

#include "ulvo/browser/api/save_page_handler.h"

#include <string_view>
#include <utility>

#include "platform/base/strings.h"

namespace fenk {

bool Converter<engine::SaveType>::FromV8(v8::Isolate* isolate,
                                         v8::Local<v8::Value> value,
                                         engine::SaveType* out) {
  using enum engine::SaveType;
  constexpr std::pair<std::string_view, engine::SaveType> kTypes[] = {
      {"htmlonly", kHtmlOnly},
      {"htmlcomplete", kHtmlComplete},
      {"mhtml", kMhtml},
  };
  std::string name;
  if (!ConvertFromV8(isolate, value, &name)) return false;
  name = base::ToLowerAscii(name);
  for (const auto& [entry, type] : kTypes) {
    if (entry != name) continue;
    *out = type;
    return true;
  }
  return false;
}

v8::Local<v8::Value> Converter<ulvo::api::SavePageOutcome>::ToV8(
    v8::Isolate* isolate, ulvo::api::SavePageOutcome outcome) {
  if (outcome.saved) return v8::Null(isolate);
  return v8::Exception::Error(StringToV8(isolate, "Fail to save page"));
}

}  // namespace fenk

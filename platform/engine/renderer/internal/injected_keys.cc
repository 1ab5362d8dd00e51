#include "platform/engine/renderer/internal/injected_keys.h"

#include <algorithm>

#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/injected_keys.js.h"
#include "platform/engine/renderer/internal/render_view_impl.h"

namespace engine {
namespace {

// A lost mark must not change the user's own keys for long.
constexpr size_t kMostMarks = 64;

}  // namespace

InjectedKeys::InjectedKeys(RenderView& view) {
  signals_.Connect(
      view.impl().page(), "user-message-received",
      [this](WebKitUserMessage* message) {
        if (!g_str_equal(webkit_user_message_get_name(message), kInjectedKey))
          return false;
        GVariant* const parameters =
            webkit_user_message_get_parameters(message);
        if (!parameters ||
            !g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ii)")))
          return true;
        Mark mark;
        g_variant_get(parameters, "(ii)", &mark.kind, &mark.key_code);
        if (marks_.size() == kMostMarks) marks_.pop_front();
        marks_.push_back(mark);
        return true;
      });
}

InjectedKeys::~InjectedKeys() = default;

void InjectedKeys::Install(const ScriptContext& context) {
  const auto take = [this](std::span<ScriptValue> arguments) -> ScriptValue {
    const auto* key_code =
        arguments.size() == 1 ? std::get_if<double>(&arguments[0]) : nullptr;
    return double(key_code ? Take(static_cast<int>(*key_code)) : 0);
  };
  if (const auto install =
          context.Evaluate(embedded::kInjectedKeysJs, "vantorin:keys")) {
    context.Call(std::get<ScriptObject>(*install),
                 {context.CreateFunction(take)});
  }
}

int InjectedKeys::Take(int key_code) {
  // A mark without a code belongs to a key that has none, such as a letter of
  // another script, whose code WebKit makes up.
  const auto found = std::ranges::find_if(marks_, [key_code](const Mark& mark) {
    return mark.key_code == key_code || mark.key_code == 0;
  });
  if (found == marks_.end()) return 0;
  const int kind = found->kind;
  marks_.erase(marks_.begin(), found + 1);
  return kind;
}

}  // namespace engine

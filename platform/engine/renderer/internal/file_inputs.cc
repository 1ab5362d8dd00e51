#include "platform/engine/renderer/internal/file_inputs.h"

#include "platform/base/strings.h"
#include "platform/engine/internal/engine_messages.h"
#include "platform/engine/renderer/internal/watch_file_inputs.js.h"

namespace engine {

void WatchFileInputs(const ScriptContext& context, ipc::Channel& channel) {
  const auto describe = [&channel](std::span<ScriptValue> arguments) {
    if (arguments.size() != 2) return ScriptValue();
    const auto* accept = std::get_if<std::u16string>(&arguments[0]);
    const auto* folder = std::get_if<bool>(&arguments[1]);
    if (accept && folder) {
      RendererHostMsg_DescribeFileInput::Call(
          channel, base::Utf16ToUtf8(*accept), *folder);
    }
    return ScriptValue();
  };
  if (const auto watch = context.Evaluate(embedded::kWatchFileInputsJs,
                                          "vantorin:file-inputs")) {
    context.Call(std::get<ScriptObject>(*watch),
                 {context.CreateFunction(describe)});
  }
}

}  // namespace engine

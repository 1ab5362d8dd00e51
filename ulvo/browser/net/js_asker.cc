#include "ulvo/browser/net/js_asker.h"

#include "native_fenk/v8_value_converter.h"

namespace ulvo::internal {

void AskScriptHandler(const ProtocolHandlerCallback& handler,
                      const net::RequestInfo& request,
                      const ResponseCallback& respond) {
  // Script can call the answer only once; a second call throws.
  handler(request, [respond](fenk::Arguments* args) {
    v8::Local<v8::Value> answer;
    if (!args->GetNext(&answer)) return respond(false, std::nullopt);
    respond(true, fenk::V8ValueConverter::FromV8Value(
                      answer, args->isolate()->GetCurrentContext()));
  });
}

bool ErrorCodeFromOptions(const base::Value& answer, int* error) {
  const auto code = answer.is_object() ? base::Find<int>(answer, "error")
                                       : base::GetAs<int>(answer);
  if (code) *error = *code;
  return code.has_value();
}

}  // namespace ulvo::internal

// Messages from a page to the main process.

#include "native_fenk/v8_value_converter.h"
#include "ulvo/common/api/api_messages.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/renderer/page_environment.h"

namespace ulvo::api {
namespace {

void Send(fenk::Arguments* args, const std::u16string& channel,
          const base::ListValue& arguments) {
  PageEnvironment* page = PageEnvironment::From(args->isolate());
  if (page && !page->view().channel().Send(
                  UlvoViewHostMsg_Message::Create(channel, arguments))) {
    args->ThrowError("Unable to send UlvoViewHostMsg_Message");
  }
}

std::u16string SendSync(fenk::Arguments* args, const std::u16string& channel,
                        const base::ListValue& arguments) {
  PageEnvironment* page = PageEnvironment::From(args->isolate());
  if (!page) return {};
  auto reply = UlvoViewHostMsg_Message_Sync::Call(page->view().channel(),
                                                  channel, arguments);
  if (!reply) args->ThrowError("Unable to send UlvoViewHostMsg_Message_Sync");
  return std::move(reply).value_or(u"");
}

void Initialize(fenk::Dictionary exports) {
  exports.SetMethod("send", Send).SetMethod("sendSync", SendSync);
}

const BuiltinModule kModule("ulvo_renderer_ipc", Initialize);

}  // namespace
}  // namespace ulvo::api

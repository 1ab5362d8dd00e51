#include "services/printing/printing_message_filter.h"

#include "platform/base/logging.h"
#include "services/printing/print_messages.h"
#include "services/printing/print_settings.h"

namespace printing {

bool PrintingMessageFilter::OnMessageReceived(const ipc::Message& message) {
  return PrintHostMsg_UpdatePrintSettings::Dispatch(
      message, [](int cookie, const base::Value& settings,
                  PrintHostMsg_UpdatePrintSettings::Reply reply) {
        UpdatePrintSettingsReply answer;
        std::string error;
        if (auto read = ReadJobSettings(settings, &error)) {
          answer.settings = std::move(*read);
          answer.settings.params.document_cookie = NewDocumentCookie();
        } else {
          LOG(ERROR) << "Invalid print settings: " << error;
        }
        reply(answer);
      });
}

}  // namespace printing

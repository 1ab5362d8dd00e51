#include "ulvo/utility/ulvo_content_utility_client.h"

#include "platform/engine/utility_messages.h"
#include "services/printing/printing_handler.h"

namespace ulvo {

UlvoContentUtilityClient::UlvoContentUtilityClient() {
  handlers_.push_back(std::make_unique<printing::PrintingHandler>());
}

UlvoContentUtilityClient::~UlvoContentUtilityClient() = default;

bool UlvoContentUtilityClient::OnMessageReceived(const ipc::Message& message) {
  if (ChromeUtilityMsg_StartupPing::Dispatch(message,
                                             [this] { OnStartupPing(); }))
    return true;
  for (const auto& handler : handlers_) {
    if (handler->OnMessageReceived(message)) return true;
  }
  return false;
}

void UlvoContentUtilityClient::OnStartupPing() {
  engine::UtilityThread::Get()->Send(
      ChromeUtilityHostMsg_ProcessStarted::Create());
}

}  // namespace ulvo

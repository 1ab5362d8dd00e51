#include "ulvo/browser/net/protocol_job_factory.h"

#include <algorithm>
#include <utility>

namespace ulvo {

bool ProtocolJobFactory::SetProtocolHandler(
    const std::string& scheme, std::unique_ptr<net::ProtocolHandler> handler) {
  const bool adding = handler != nullptr;
  const bool changed =
      adding ? handlers_.try_emplace(scheme, std::move(handler)).second
             : handlers_.erase(scheme) > 0;
  if (changed) on_change_(scheme, IsHandledProtocol(scheme));
  return changed;
}

std::unique_ptr<net::ProtocolHandler> ProtocolJobFactory::ReplaceProtocol(
    const std::string& scheme, std::unique_ptr<net::ProtocolHandler> handler) {
  const auto entry = handlers_.find(scheme);
  if (entry == handlers_.end()) return nullptr;
  return std::exchange(entry->second, std::move(handler));
}

bool ProtocolJobFactory::HasProtocolHandler(const std::string& scheme) const {
  return handlers_.contains(scheme);
}

bool ProtocolJobFactory::IsHandledProtocol(const std::string& scheme) const {
  constexpr std::string_view kNetworkSchemes[] = {"http", "https", "ws", "wss"};
  return HasProtocolHandler(scheme) ||
         std::ranges::count(kNetworkSchemes, scheme) > 0;
}

std::unique_ptr<net::URLRequestJob> ProtocolJobFactory::CreateJobWithHandler(
    const std::string& scheme, net::URLRequest* request) const {
  const auto entry = handlers_.find(scheme);
  if (entry == handlers_.end()) return nullptr;
  return entry->second->MaybeCreateJob(request);
}

bool ProtocolJobFactory::IsHandledURL(const base::Url& url) const {
  // An invalid URL fails in the ordinary way; it is not another program's.
  return !url.is_valid() || IsHandledProtocol(url.scheme());
}

bool ProtocolJobFactory::IsSafeRedirectTarget(const base::Url& location) const {
  const auto entry = handlers_.find(location.scheme());
  return entry == handlers_.end()
             ? IsHandledURL(location)
             : entry->second->IsSafeRedirectTarget(location);
}

}  // namespace ulvo

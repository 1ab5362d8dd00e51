#include "platform/engine/internal/engine_prompts.h"

#include "platform/base/browser_threads.h"
#include "platform/engine/browser_client.h"
#include "platform/engine/internal/page_network.h"

namespace engine {
namespace {

void ChooseAmong(const std::vector<net::Certificate>& store,
                 const net::RequestInfo& request,
                 const std::vector<std::string>& authorities,
                 const net::ClientCertificateCallback& done) {
  std::vector<net::Certificate> acceptable = store;
  std::erase_if(acceptable, [&](const net::Certificate& certificate) {
    return !authorities.empty() && !certificate.IsIssuedByAnyOf(authorities);
  });
  BrowserClient::Get().SelectClientCertificate(
      PageNetwork::FindPage(request.page_id),
      net::HostPort::FromUrl(request.url), acceptable,
      [store, done](std::optional<net::Certificate> chosen) {
        // A script names a certificate, but never sees its key.
        for (const net::Certificate& stored : store) {
          if (chosen) chosen->AdoptKeyOf(stored);
        }
        done(chosen && !chosen->private_key.empty() ? chosen : std::nullopt);
      });
}

}  // namespace

template <typename Answer, typename Question>
void EnginePrompts::Ask(const net::RequestInfo& request,
                        std::function<void(Answer)> done, Question question) {
  base::UiThread()->PostTask(
      [weak = context_, summary = request.GetSummary(), question,
       answer = base::BindPostTask(base::IoThread(), std::move(done))] {
        if (const auto context = weak.lock())
          question(*context, summary, answer);
      });
}

void EnginePrompts::AllowCertificateError(const net::RequestInfo& request,
                                          int error,
                                          const net::Certificate& certificate,
                                          std::function<void(bool)> done) {
  Ask(request, done, [=](BrowserContext&, const auto& request, auto answer) {
    BrowserClient::Get().AllowCertificateError(
        PageNetwork::FindPage(request.page_id), request.url, error, certificate,
        answer);
  });
}

void EnginePrompts::SelectClientCertificate(
    const net::RequestInfo& request, std::vector<std::string> authorities,
    net::ClientCertificateCallback done) {
  Ask(request, done,
      [=](BrowserContext& context, const auto& request, auto answer) {
        base::FileThread()->PostTaskAndReply(
            std::bind_front(net::LoadClientCertificates,
                            context.GetClientCertificateFolder()),
            [=](const auto& store) {
              ChooseAmong(store, request, authorities, answer);
            });
      });
}

void EnginePrompts::RequestLogin(const net::RequestInfo& request,
                                 const net::AuthChallenge& challenge,
                                 net::AuthCallback done) {
  Ask(request, done, [=](BrowserContext&, const auto& request, auto answer) {
    BrowserClient::Get().RequestLogin(PageNetwork::FindPage(request.page_id),
                                      request, challenge, answer);
  });
}

void EnginePrompts::CanUseDefaultCredentials(const net::RequestInfo& request,
                                             std::function<void(bool)> done) {
  Ask(request, done,
      [](BrowserContext& context, const auto& request, auto answer) {
        answer(context.AllowNTLMForDomain(request.url));
      });
}

}  // namespace engine

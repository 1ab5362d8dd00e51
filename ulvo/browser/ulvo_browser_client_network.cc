// The browser client's answers to what requests ask.

#include "platform/base/browser_threads.h"
#include "platform/base/files.h"
#include "platform/base/strings.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/login_handler.h"
#include "ulvo/browser/ulvo_browser_client.h"
#include "ulvo/common/platform_util.h"
#include "ulvo/common/switches.h"

namespace ulvo {

void UlvoBrowserClient::AllowCertificateError(
    engine::Page* page, const base::Url& url, int error,
    const net::Certificate& certificate, std::function<void(bool)> done) {
  if (!delegate_) return done(false);
  delegate_->AllowCertificateError(page, url, error, certificate, done);
}

void UlvoBrowserClient::SelectClientCertificate(
    engine::Page* page, const net::HostPort& server,
    const std::vector<net::Certificate>& certificates,
    net::ClientCertificateCallback done) {
  const auto& command_line = base::CommandLine::ForCurrentProcess();
  if (command_line.HasSwitch(switches::kClientCertificate)) {
    base::FileThread()->PostTaskAndReply(
        [path = command_line.GetSwitchValue(switches::kClientCertificate)] {
          return net::Certificate::Parse(
              base::ReadFileToString(path).value_or(""));
        },
        done);
  } else if (delegate_ && !certificates.empty()) {
    delegate_->SelectClientCertificate(page, server, certificates, done);
  } else {
    done(std::nullopt);
  }
}

void UlvoBrowserClient::RequestLogin(engine::Page* page,
                                     const net::RequestInfo& request,
                                     const net::AuthChallenge& challenge,
                                     net::AuthCallback done) {
  Browser::Get().RequestLogin(
      std::make_shared<LoginHandler>(page, request, challenge, done));
}

void UlvoBrowserClient::HandleExternalProtocol(const base::Url& url) {
  // Some handlers are scripts that pass the URL to a shell.
  platform_util::OpenExternal(
      base::Url(base::PercentEscape(url.spec(), " \"<>\\^`{|}")));
}

}  // namespace ulvo

#include "ulvo/browser/net/ulvo_ssl_config.h"

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

uint16_t ParseVersion(std::string_view name) {
  constexpr std::pair<std::string_view, uint16_t> kVersions[] = {
      {"tls1", 0x0301}, {"tls1.1", 0x0302}, {"tls1.2", 0x0303}};
  for (const auto& [known, version] : kVersions) {
    if (known == name) return version;
  }
  return 0;
}

// Such as "0xc011".
std::optional<uint16_t> ParseCipherSuite(std::string_view text) {
  if (text.size() != 6 || !base::ToLowerAscii(text).starts_with("0x")) {
    return std::nullopt;
  }
  return base::ParseNumber<uint16_t>(text.substr(2), 16);
}

}  // namespace

net::SSLConfig GetSSLConfig(const base::CommandLine& command_line) {
  net::SSLConfig config{ParseVersion(
      command_line.GetSwitchValue(switches::kSslVersionFallbackMin))};
  for (const std::string& piece : base::SplitString(
           command_line.GetSwitchValue(switches::kCipherSuiteBlacklist), ',')) {
    if (const auto suite = ParseCipherSuite(piece)) {
      config.disabled_cipher_suites.push_back(*suite);
    } else {
      LOG(ERROR) << "Ignoring unrecognised cipher suite : " << piece;
    }
  }
  return config;
}

}  // namespace ulvo

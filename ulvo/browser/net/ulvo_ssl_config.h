// The TLS configuration that the switches "ssl-version-fallback-min" and
// "cipher-suite-blacklist" ask for. What they get wrong is left at its default.

#pragma once

#include "platform/base/command_line.h"
#include "platform/net/ssl_config.h"

namespace ulvo {

net::SSLConfig GetSSLConfig(const base::CommandLine& command_line);

}  // namespace ulvo

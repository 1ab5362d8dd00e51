#include "ulvo/app/ulvo_content_client.h"

#include "ulvo/common/ulvo_version.h"

namespace ulvo {

std::string UlvoContentClient::GetProduct() const {
  return std::string("Chrome/") + kChromeVersion;
}

std::string UlvoContentClient::GetUserAgent() const {
  return engine::BuildUserAgentFromProduct(GetProduct() + ' ' + kProductName +
                                           '/' + kProductVersion);
}

}  // namespace ulvo

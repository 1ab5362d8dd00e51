/*
 * Holds the process's one client pointer and builds user-agent strings.
 */
#include "platform/engine/content_client.h"

#include <sys/utsname.h>

namespace engine {
namespace {

ContentClient* g_client = nullptr;

}  // namespace

// The pointer starts out null, so Set must come first.
ContentClient& ContentClient::Get() { return *g_client; }

void ContentClient::Set(ContentClient* client) { g_client = client; }

std::string BuildUserAgentFromProduct(std::string_view product) {
  utsname system;
  uname(&system);
  // On 64-bit Linux the bracket reads "(X11; Linux x86_64)".
  return std::string("Mozilla/5.0 (X11; ") + system.sysname + ' ' +
         system.machine + ") AppleWebKit/537.36 (KHTML, like Gecko) " +
         std::string(product) + " Safari/537.36";
}

}  // namespace engine

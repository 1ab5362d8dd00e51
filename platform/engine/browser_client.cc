#include "platform/engine/browser_client.h"

namespace engine {
namespace {

BrowserClient* g_client = nullptr;

}  // namespace

BrowserClient::BrowserClient() { g_client = this; }

BrowserClient& BrowserClient::Get() { return *g_client; }

BrowserClient* BrowserClient::GetIfCreated() { return g_client; }

}  // namespace engine

/*
 * Registers one WebKit callback per accepted scheme, first for the schemes that the browser
 * context already lists and then for those it announces to its observers. Each callback hands the
 * request to SchemeLoad::Start together with the shared request context, so no load in progress is
 * tracked here.
 */
#include "platform/engine/internal/scheme_handlers.h"

#include <algorithm>

#include "platform/engine/hooks/scheme_handler_check.h"
#include "platform/engine/internal/scheme_load.h"

namespace engine {
namespace {

using ContextRef = std::shared_ptr<net::URLRequestContext>;

}  // namespace

bool CanHaveSchemeHandler(const std::string& scheme) {
  // These go through the gateway, or never leave the renderer.
  constexpr std::string_view kTaken[] = {
      "http", "https", "ws", "wss", "about", "blob", "data", "javascript"};
  // No URL has a scheme that is ill-formed or not in lower case.
  const char* canonical = g_uri_peek_scheme((scheme + ':').c_str());
  // GLib gives the scheme in lower case, or null if it is ill-formed. "App" comes back as "app",
  // differs from the input and is refused.
  return canonical && canonical == scheme &&
         !std::ranges::count(kTaken, scheme);
}

SchemeHandlers::SchemeHandlers(BrowserContext& context,
                               WebKitWebContext* web_context)
    : context_(context), web_context_(web_context) {
  for (const std::string& scheme : context_.GetSchemes()) OnSchemeAdded(scheme);
  context_.scheme_observers().AddObserver(this);
}

SchemeHandlers::~SchemeHandlers() {
  context_.scheme_observers().RemoveObserver(this);
}

void SchemeHandlers::OnSchemeAdded(const std::string& scheme) {
  // The check comes before the insert, so a refused scheme is never recorded.
  if (!CanHaveSchemeHandler(scheme) || !registered_.insert(scheme).second)
    return;
  hooks::WithoutSchemeHandlerCheck([&] {
    // WebKit owns the heap-allocated shared pointer and frees it through the last function, so the
    // callback does not depend on this object's lifetime.
    webkit_web_context_register_uri_scheme(
        web_context_, scheme.c_str(),
        [](WebKitURISchemeRequest* request, gpointer context) {
          SchemeLoad::Start(*static_cast<ContextRef*>(context), request);
        },
        new ContextRef(context_.GetRequestContext()),
        [](gpointer context) { delete static_cast<ContextRef*>(context); });
  });
}

}  // namespace engine

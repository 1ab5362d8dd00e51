#include "platform/engine/internal/frame_requests.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/internal/engine_messages.h"
#include "platform/net/content_security_exemptions.h"

namespace engine {
namespace {

// A letter, then letters, digits, "+", "-" and ".".
bool IsSchemeName(const std::string& name) {
  if (name.empty() || !g_ascii_isalpha(name[0])) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return g_ascii_isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

FrameRequests::~FrameRequests() {
  if (has_exemptions_) net::ForgetContentSecurityExemptions(page_id_);
}

bool FrameRequests::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_GetZoomFactor::Dispatch(
             message,
             [this](const auto& reply) {
               reply(webkit_web_view_get_zoom_level(view_));
             }) ||
         RendererHostMsg_SetZoomFactor::Dispatch(
             message,
             [this](double factor, const auto& reply) {
               // The renderer keeps to sensible factors; WebKit takes any.
               if (std::isfinite(factor) && factor > 0)
                 webkit_web_view_set_zoom_level(view_, factor);
               reply(webkit_web_view_get_zoom_level(view_));
             }) ||
         RendererHostMsg_RegisterSecureScheme::Dispatch(
             message,
             [this](const std::string& scheme, const auto& reply) {
               if (IsSchemeName(scheme)) {
                 webkit_security_manager_register_uri_scheme_as_secure(
                     webkit_web_context_get_security_manager(
                         webkit_web_view_get_context(view_)),
                     scheme.c_str());
               }
               reply(true);
             }) ||
         RendererHostMsg_ExemptSchemeFromCsp::Dispatch(
             message, [this](const std::string& scheme, const auto& reply) {
               if (IsSchemeName(scheme)) {
                 net::ExemptFromContentSecurity(page_id_, scheme);
                 has_exemptions_ = true;
               }
               reply(true);
             });
}

}  // namespace engine

// Answers a plug-in's requests that concern its page: the proxy for a URL,
// staying on top, glyphs drawn into its picture, navigation, and whether a
// part of it can be seen. Renderer main thread.

#pragma once

#include <vector>

#include "platform/base/weak_ptr.h"
#include "platform/plugin/renderer_ppapi_host.h"

namespace plugins {

class PepperFlashRendererHost : public plugin::ResourceHost {
 public:
  PepperFlashRendererHost(plugin::RendererPpapiHost& host, int32_t instance)
      : host_(host), instance_(instance) {}
  ~PepperFlashRendererHost() override;

  // plugin::ResourceHost:
  int32_t OnResourceMessage(const plugin::HostMessage& message,
                            plugin::ReplyContext& context) override;

 private:
  int32_t OnGetProxyForURL(const std::string& url,
                           plugin::ReplyContext& context);
  int32_t OnSetInstanceAlwaysOnTop(bool on_top);
  int32_t OnDrawGlyphs(const std::string& params);
  int32_t OnNavigate(const plugin::UrlRequest& request,
                     const std::string& target, bool from_user_action,
                     plugin::ReplyContext& context);
  int32_t OnIsRectTopmost(const base::Rect& rect);

  std::vector<plugin::ReplyContext> navigate_replies_;
  plugin::RendererPpapiHost& host_;
  const int32_t instance_;
  base::WeakPtrFactory<PepperFlashRendererHost> weak_factory_{this};
};

}  // namespace plugins

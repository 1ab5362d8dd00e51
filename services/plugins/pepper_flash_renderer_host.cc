#include "services/plugins/pepper_flash_renderer_host.h"

#include <array>
#include <map>

#include "platform/base/logging.h"
#include "platform/base/strings.h"
#include "platform/base/url.h"
#include "platform/plugin/glyph_painter.h"
#include "platform/plugin/vantorin_plugin.h"

namespace plugins {
namespace {

struct Advance {
  int32_t x;
  int32_t y;
  static constexpr std::tuple kFields{&Advance::x, &Advance::y};
};

struct DrawGlyphsParams {
  std::string face;
  uint32_t size;
  int32_t weight;
  bool italic;
  int32_t image;
  uint32_t color;
  float x, y;
  int32_t clip_x, clip_y, clip_width, clip_height;
  float t0, t1, t2, t3, t4, t5, t6, t7, t8;
  bool allow_subpixel_aa;
  std::vector<uint16_t> glyph_indices;
  std::vector<Advance> glyph_advances;

  static constexpr std::tuple kFields{&DrawGlyphsParams::face,
                                      &DrawGlyphsParams::size,
                                      &DrawGlyphsParams::weight,
                                      &DrawGlyphsParams::italic,
                                      &DrawGlyphsParams::image,
                                      &DrawGlyphsParams::color,
                                      &DrawGlyphsParams::x,
                                      &DrawGlyphsParams::y,
                                      &DrawGlyphsParams::clip_x,
                                      &DrawGlyphsParams::clip_y,
                                      &DrawGlyphsParams::clip_width,
                                      &DrawGlyphsParams::clip_height,
                                      &DrawGlyphsParams::t0,
                                      &DrawGlyphsParams::t1,
                                      &DrawGlyphsParams::t2,
                                      &DrawGlyphsParams::t3,
                                      &DrawGlyphsParams::t4,
                                      &DrawGlyphsParams::t5,
                                      &DrawGlyphsParams::t6,
                                      &DrawGlyphsParams::t7,
                                      &DrawGlyphsParams::t8,
                                      &DrawGlyphsParams::allow_subpixel_aa,
                                      &DrawGlyphsParams::glyph_indices,
                                      &DrawGlyphsParams::glyph_advances};
};

// The values of "Plugin.FlashNavigateUsage".
enum FlashNavigateUsage {
  kRejectOtherHeaders = 13,
  kRejectRequest = 14,
  kTotalNavigateRequests = 15,
  kFlashNavigateUsageEnumCount = 16,
};

// A small stand-in for a metrics service: it counts, and logs each sample.
void RecordNavigateUsage(int sample) {
  static std::array<int, kFlashNavigateUsageEnumCount + 1> counts{};
  if (sample < 0 || sample > kFlashNavigateUsageEnumCount) return;
  ++counts[sample];
  LOG(INFO) << "Plugin.FlashNavigateUsage " << sample << " (" << counts[sample]
            << ")";
}

// The lines between any of `separators`, empty ones left out.
std::vector<std::string_view> SplitLines(std::string_view text,
                                         std::string_view separators) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const size_t end = std::min(text.find_first_of(separators), text.size());
    if (end > 0) lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

const std::map<std::string, int>& RejectedHeaders() {
  static const auto* const table =
      new std::map<std::string, int>{{"authorization", 0},
                                     {"cache-control", 1},
                                     {"content-encoding", 2},
                                     {"content-md5", 3},
                                     {"content-type", 4},
                                     {"expires", 5},
                                     {"from", 6},
                                     {"if-match", 7},
                                     {"if-none-match", 8},
                                     {"if-range", 9},
                                     {"if-unmodified-since", 10},
                                     {"pragma", 11},
                                     {"referer", 12}};
  return *table;
}

bool IsSimpleHeader(const std::string& name, const std::string& value) {
  if (name == "accept" || name == "accept-language" ||
      name == "content-language")
    return true;
  if (name != "content-type") return false;
  const std::string type = base::ToLowerAscii(
      base::TrimWhitespace(std::string_view(value).substr(0, value.find(';'))));
  return type == "application/x-www-form-urlencoded" ||
         type == "multipart/form-data" || type == "text/plain";
}

}  // namespace

PepperFlashRendererHost::~PepperFlashRendererHost() {
  // The player must not wait for a navigation that outlived its host.
  for (auto reply = navigate_replies_.rbegin();
       reply != navigate_replies_.rend(); ++reply) {
    reply->SendReply(VT_OK);
  }
}

int32_t PepperFlashRendererHost::OnResourceMessage(
    const plugin::HostMessage& message, plugin::ReplyContext& context) {
  // Glyphs come in a record of their own, which OnDrawGlyphs reads.
  if (message.type == VT_FLASH_DRAW_GLYPHS) return OnDrawGlyphs(message.params);
  using plugin::On;
  return plugin::Dispatch(
      message,
      On<VT_FLASH_GET_PROXY_FOR_URL, std::string>([&](const std::string& url) {
        return OnGetProxyForURL(url, context);
      }),
      On<VT_FLASH_SET_INSTANCE_ALWAYS_ON_TOP, bool>(
          [&](bool on_top) { return OnSetInstanceAlwaysOnTop(on_top); }),
      On<VT_FLASH_NAVIGATE, std::string, std::string, std::string, std::string,
         std::string, bool>(
          [&](const std::string& url, const std::string& method,
              const std::string& headers, const std::string& body,
              const std::string& target, bool from_user_action) {
            return OnNavigate({url, method, headers, body}, target,
                              from_user_action, context);
          }),
      On<VT_FLASH_IS_RECT_TOPMOST, int32_t, int32_t, int32_t, int32_t>(
          [&](int32_t x, int32_t y, int32_t width, int32_t height) {
            return OnIsRectTopmost({x, y, width, height});
          }));
}

int32_t PepperFlashRendererHost::OnGetProxyForURL(
    const std::string& url, plugin::ReplyContext& context) {
  if (!base::Url(url).is_valid()) return VT_FAILED;
  const auto proxy =
      plugin::RendererHostMsg_ResolveProxy::Call(host_.channel(), url);
  if (!proxy || proxy->result != VT_OK) return VT_FAILED;
  context.reply = plugin::WriteParams(proxy->reply);
  return VT_OK;
}

int32_t PepperFlashRendererHost::OnSetInstanceAlwaysOnTop(bool on_top) {
  if (plugin::PluginInstance* const instance =
          host_.GetPluginInstance(instance_))
    instance->SetAlwaysOnTop(on_top);
  return VT_OK;
}

int32_t PepperFlashRendererHost::OnDrawGlyphs(const std::string& bytes) {
  const auto read = plugin::ReadParams<DrawGlyphsParams>(bytes);
  if (!read) return VT_FAILED;
  const DrawGlyphsParams& params = std::get<0>(*read);
  if (params.glyph_indices.size() != params.glyph_advances.size() ||
      params.glyph_indices.empty())
    return VT_FAILED;
  plugin::PluginInstance* const instance = host_.GetPluginInstance(instance_);
  if (!instance) return VT_FAILED;

  plugin::GlyphRun run;
  run.face = params.face;
  // Weights count from 0 for 100, so 6 and above are 700 and heavier.
  run.bold = params.weight > 5;
  run.italic = params.italic;
  run.size = params.size;
  run.argb = params.color;
  run.clip = {params.clip_x, params.clip_y, std::max(0, params.clip_width),
              std::max(0, params.clip_height)};
  run.transform = {params.t0, params.t1, params.t2, params.t3, params.t4,
                   params.t5, params.t6, params.t7, params.t8};
  run.subpixel = params.allow_subpixel_aa;
  run.glyphs = params.glyph_indices;
  double x = params.x, y = params.y;
  for (const Advance& advance : params.glyph_advances) {
    run.positions.emplace_back(x, y);
    x += advance.x;
    y += advance.y;
  }
  return instance->DrawGlyphs(params.image, run) ? VT_OK : VT_FAILED;
}

int32_t PepperFlashRendererHost::OnNavigate(const plugin::UrlRequest& request,
                                            const std::string& target,
                                            bool from_user_action,
                                            plugin::ReplyContext& context) {
  plugin::PluginInstance* const instance = host_.GetPluginInstance(instance_);
  if (!instance) return VT_FAILED;

  bool rejected = false;
  std::string allowed;
  for (const std::string_view line : SplitLines(request.headers, "\n\r")) {
    const size_t colon = line.find(':');
    const std::string name =
        base::ToLowerAscii(base::TrimWhitespace(line.substr(0, colon)));
    if (name.empty()) continue;
    const std::string value(colon == std::string_view::npos
                                ? std::string_view()
                                : base::TrimWhitespace(line.substr(colon + 1)));
    if (IsSimpleHeader(name, value)) {
      allowed.append(name).append(": ").append(value).append("\n");
      continue;
    }
    rejected = true;
    const auto usage = RejectedHeaders().find(name);
    RecordNavigateUsage(usage == RejectedHeaders().end() ? kRejectOtherHeaders
                                                         : usage->second);
  }
  RecordNavigateUsage(kTotalNavigateRequests);
  if (rejected) {
    RecordNavigateUsage(kRejectRequest);
    return VT_NO_ACCESS;
  }

  // The navigation may run script, or leave the page, and take this host.
  navigate_replies_.push_back(context);
  const auto alive = weak_factory_.GetWeakPtr();
  instance->Navigate({request.url, request.method, allowed, request.body},
                     target, from_user_action);
  if (alive) {
    navigate_replies_.back().SendReply(VT_OK);
    navigate_replies_.pop_back();
  }
  return VT_PENDING;
}

int32_t PepperFlashRendererHost::OnIsRectTopmost(const base::Rect& rect) {
  plugin::PluginInstance* const instance = host_.GetPluginInstance(instance_);
  const base::Rect bounds{rect.x, rect.y, std::max(0, rect.width),
                          std::max(0, rect.height)};
  return instance && instance->IsRectTopmost(bounds) ? VT_OK : VT_FAILED;
}

}  // namespace plugins

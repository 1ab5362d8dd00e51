/*
 * Serves, in the renderer, the requests that a plug-in makes for its instance and resources.
 * OnRequest sorts them by resource and type: to the PluginInstance for images, to the instance
 * filters, to a factory that makes a resource host, or to a host already made. PluginInstance
 * reaches the page by calling named handlers of a script object, which carry out painting,
 * navigation and full screen. Menu clients and navigation headers are shared by all instances in
 * the process, and menu messages come in through DispatchMenuMessage instead of OnRequest.
 */
#include "platform/plugin/renderer_ppapi_host.h"

#include <cairo.h>
#include <glib.h>

#include <algorithm>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"
#include "platform/plugin/glyph_painter.h"

namespace plugin {
namespace {

// Keyed by request id, with pointers that the map doesn't own: an entry goes when the menu closes
// or is cancelled, or when its PluginInstance is destroyed.
std::map<int, ContextMenuClient*>& MenuClients() {
  static auto* const clients = new std::map<int, ContextMenuClient*>;
  return *clients;
}

std::map<std::string, std::string>& NavigationHeaders() {
  static auto* const headers = new std::map<std::string, std::string>;
  return *headers;
}

std::u16string PngDataUrl(void* pixels, int width, int height) {
  using SurfacePtr = base::CPtr<cairo_surface_t, cairo_surface_destroy>;
  // Wraps the pixels without copying them; ARGB32 takes four bytes a pixel, so a row of 300 pixels
  // is 1,200 bytes.
  const SurfacePtr surface(cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32, width, height,
      width * 4));
  std::string png;
  cairo_surface_write_to_png_stream(
      surface.get(),
      [](void* closure, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(closure)->append(
            reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  const base::GCharPtr encoded(
      g_base64_encode(reinterpret_cast<const guchar*>(png.data()), png.size()));
  return base::Utf8ToUtf16(std::string("data:image/png;base64,") +
                           encoded.get());
}

}  // namespace

bool DispatchMenuMessage(const ipc::Message& message) {
  return RendererMsg_PluginMenuAction::Dispatch(
             message,
             [](int32_t request, uint32_t action) {
               const auto client = MenuClients().find(request);
               if (client != MenuClients().end())
                 client->second->OnMenuAction(request, action);
             }) ||
         RendererMsg_PluginMenuClosed::Dispatch(message, [](int32_t request) {
           const auto client = MenuClients().find(request);
           if (client == MenuClients().end()) return;
           ContextMenuClient* const closed = client->second;
           // Erased before the call, so that the client may show another menu or go away from
           // within it.
           MenuClients().erase(client);
           closed->OnMenuClosed(request);
         });
}

// Headers serve one navigation: taking them removes them, and the URL must match the one given to
// Navigate exactly.
std::optional<std::string> TakeNavigationHeaders(const std::string& url) {
  const auto found = NavigationHeaders().find(url);
  if (found == NavigationHeaders().end()) return std::nullopt;
  std::string headers = std::move(found->second);
  NavigationHeaders().erase(found);
  return headers;
}

PluginInstance::PluginInstance(ipc::Channel& channel,
                               engine::ScriptContext frame,
                               engine::ScriptObject handlers)
    : channel_(channel),
      frame_(std::move(frame)),
      handlers_(std::move(handlers)) {}

// Looks the handler up afresh at each call. A missing handler or a failed call gives an empty
// value, so callers that need an answer must test its type.
engine::ScriptValue PluginInstance::CallHandler(
    const char* name, std::initializer_list<engine::ScriptValue> arguments) {
  const engine::ScriptValue handler = frame_.Get(handlers_, name);
  const auto* function = std::get_if<engine::ScriptObject>(&handler);
  if (!function) return {};
  return frame_.Call(*function, arguments).value_or(engine::ScriptValue());
}

// The "origin" handler answers an offset as text: with "100,50" the point (10, 20) becomes (110,
// 70). Anything but two parts shows no menu and returns 0, which is never a request's id. The
// counter is shared by all instances, as MenuClients is.
int PluginInstance::ShowContextMenu(
    const base::Point& point, const std::vector<engine::MenuEntry>& entries,
    ContextMenuClient& client) {
  static int last_request = 0;
  const engine::ScriptValue origin = CallHandler("origin", {});
  const auto* offset = std::get_if<std::u16string>(&origin);
  const auto parts = offset ? base::SplitString(base::Utf16ToUtf8(*offset), ',')
                            : std::vector<std::string>();
  if (parts.size() != 2) return 0;
  const int request = ++last_request;
  MenuClients()[request] = &client;
  menus_.push_back(request);
  channel_.Send(RendererHostMsg_ShowPluginMenu::Create(
      request, point.x + base::ParseNumber<int>(parts[0]).value_or(0),
      point.y + base::ParseNumber<int>(parts[1]).value_or(0), entries));
  return request;
}

void PluginInstance::CancelContextMenu(int request_id) {
  // Only the client is forgotten; nothing is sent, and later messages for this id find no one.
  MenuClients().erase(request_id);
}

void PluginInstance::Navigate(const UrlRequest& request,
                              const std::string& target,
                              bool from_user_action) {
  // Stored before the handler runs, so that TakeNavigationHeaders can find them as soon as the
  // navigation begins.
  if (!request.headers.empty())
    NavigationHeaders()[request.url] = request.headers;
  std::string type;
  for (const std::string& line : base::SplitString(request.headers, '\n')) {
    if (base::ToLowerAscii(line).starts_with("content-type:")) {
      // The prefix is 13 characters long. In "Content-Type: text/plain; charset=utf-8" the
      // semicolon is at 24, so 11 characters are taken and trimmed to "text/plain"; with no
      // semicolon the count is huge and substr stops at the line's end.
      type = base::ToLowerAscii(base::TrimWhitespace(
          std::string_view(line).substr(13, line.find(';') - 13)));
    }
  }
  CallHandler("navigate",
              {base::Utf8ToUtf16(request.url), base::Utf8ToUtf16(target),
               base::Utf8ToUtf16(request.method),
               base::Utf8ToUtf16(request.body), base::Utf8ToUtf16(type)});
}

bool PluginInstance::IsRectTopmost(const base::Rect& rect) {
  const engine::ScriptValue topmost =
      CallHandler("topmost", {double(rect.x), double(rect.y),
                              double(rect.width), double(rect.height)});
  const bool* answer = std::get_if<bool>(&topmost);
  return answer && *answer;
}

void PluginInstance::SetAlwaysOnTop(bool on_top) {
  CallHandler("onTop", {on_top});
}

bool PluginInstance::FlashSetFullscreen(bool fullscreen) {
  // An element goes full screen only as the user asks.
  if (!run_with_gesture_) return false;
  // The callback may run after this instance has gone, hence the weak pointer. The true below
  // means that the request was made, not that the element went full screen.
  run_with_gesture_([alive = weak_factory_.GetWeakPtr(), fullscreen] {
    if (alive) alive->CallHandler("fullscreen", {fullscreen});
  });
  return true;
}

// Draws straight into the shared buffer, so the plug-in sees the glyphs among its own pixels; the
// page shows them at the next Paint.
bool PluginInstance::DrawGlyphs(int32_t image, const GlyphRun& run) {
  const auto found = images_.find(image);
  if (found == images_.end()) return false;
  const Image& picture = found->second;
  return PaintGlyphs(picture.buffer->memory(), picture.width, picture.height,
                     run);
}

int32_t PluginInstance::CreateImage(int32_t width, int32_t height,
                                    std::string* name) {
  constexpr int32_t kMaxSide = 4096;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return 0;
  // With both sides at most 4096, the buffer is at most 67,108,864 bytes.
  auto buffer = SharedBuffer::Create(size_t(width) * height * 4);
  if (!buffer) return 0;
  *name = buffer->name();
  const int32_t id = ++last_image_;
  images_.emplace(id, Image{width, height, std::move(buffer)});
  return id;
}

int32_t PluginInstance::Paint(int32_t image) {
  const auto found = images_.find(image);
  if (found == images_.end()) return -2;
  const Image& picture = found->second;
  CallHandler("paint", {PngDataUrl(picture.buffer->memory(), picture.width,
                                   picture.height)});
  return 0;
}

void PluginInstance::Crashed() { CallHandler("crashed", {}); }

PluginInstance::~PluginInstance() {
  // The list still holds the ids of closed menus; erasing those does nothing, as ids are not
  // reused.
  for (const int request : menus_) MenuClients().erase(request);
}

RendererPpapiHost::RendererPpapiHost(int32_t instance,
                                     std::unique_ptr<PluginInstance> plugin,
                                     ipc::Channel& channel)
    : instance_(instance), plugin_(std::move(plugin)), channel_(channel) {}

RendererPpapiHost::~RendererPpapiHost() { InstanceGone(); }

void RendererPpapiHost::AddHostFactory(
    std::unique_ptr<ResourceHostFactory> factory) {
  factories_.push_back(std::move(factory));
}

void RendererPpapiHost::AddInstanceMessageFilter(
    std::unique_ptr<InstanceMessageFilter> filter) {
  filters_.push_back(std::move(filter));
}

void RendererPpapiHost::SendReply(int32_t resource, uint32_t message,
                                  int32_t result, const std::string& params) {
  channel_.Send(
      RendererHostMsg_PluginReply::Create(resource, message, result, params));
}

int32_t RendererPpapiHost::RegisterSharedMemory(
    std::unique_ptr<SharedBuffer> buffer) {
  const int32_t id = ++last_shared_memory_;
  shared_memory_.emplace(id, std::move(buffer));
  return id;
}

// The first byte of a type must be 0x52, and for a nonzero resource the second tells creation from
// use: 0 creates, while 0x10, as in 0x52100003, does not. Whatever is not accepted gets the
// default CallResult, result -2.
CallResult RendererPpapiHost::OnRequest(int32_t resource, uint32_t type,
                                        const std::string& params) {
  if (!plugin_ || FamilyOf(type) != kRendererFamily) return {};
  const HostMessage message{type, params};
  if (resource == 0) {
    CallResult reply;
    if (type == kCreateImage) {
      const auto size = ReadParams<int32_t, int32_t>(params);
      std::string name;
      const int32_t image =
          size ? plugin_->CreateImage(std::get<0>(*size), std::get<1>(*size),
                                      &name)
               : 0;
      if (image) return {0, WriteParams(image, name)};
      return {};
    }
    if (type == kPaint) {
      const auto image = ReadParams<int32_t>(params);
      return {image ? plugin_->Paint(std::get<0>(*image)) : -2, {}};
    }
    // The first filter to accept the message answers it; kCreateSharedMemory comes this way too.
    for (const auto& filter : filters_) {
      if (filter->OnInstanceMessageReceived(instance_, message, reply))
        return reply;
    }
    return {};
  }
  if (IsCreateMessage(type)) {
    // A second creation under the same id is refused, which leaves the first host in place.
    if (resources_.contains(resource)) return {};
    for (const auto& factory : factories_) {
      if (auto host = factory->CreateResourceHost(instance_, message)) {
        resources_.emplace(resource, std::move(host));
        return {0, {}};
      }
    }
    return {};
  }
  const auto host = resources_.find(resource);
  if (host == resources_.end()) return {};
  ReplyContext context =
      ReplyContext::For(weak_factory_.GetWeakPtr(), resource, type);
  const int32_t result = host->second->OnResourceMessage(message, context);
  return {result, std::move(context.reply)};
}

void RendererPpapiHost::InstanceGone() {
  // Emptying plugin_ first makes OnRequest refuse whatever comes from now on, while the local
  // keeps the PluginInstance alive until the hosts, filters and factories are gone. A second call,
  // as from the destructor, finds nothing left to do.
  const auto plugin = std::move(plugin_);
  // Hosts reply as they go, which reaches the plug-in if it is still there.
  std::exchange(resources_, {}).clear();
  filters_.clear();
  factories_.clear();
}

}  // namespace plugin

/*
 * Lets pages create plug-ins. When a frame gets a new window object, a script in a world of its
 * own is installed with two native functions, create and destroy. Create asks the main process for
 * an id and puts a RendererPpapiHost under it in instances_; messages from the main process are
 * then matched to hosts through that map. Destroy takes the entry out at once but lets the host
 * die in a later task. The send-request handler separately adds the headers of plug-in
 * navigations.
 */
#include "platform/plugin/page_plugins.h"

#include <libsoup/soup.h>
#include <webkit2/webkit-web-extension.h>

#include <nlohmann/json.hpp>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"
#include "platform/base/task_runner.h"
#include "platform/engine/internal/script_context_impl.h"
#include "platform/engine/renderer/internal/render_frame_impl.h"
#include "platform/engine/renderer/internal/render_view_impl.h"
#include "platform/plugin/page_plugins.js.h"

namespace plugin {
namespace {

// Guests have elements of their own.
constexpr char kBrowserPluginMimeType[] = "application/browser-plugin";

// The page cannot reach what our script keeps there.
WebKitScriptWorld* PluginWorld() {
  // Made on first use and shared by all PagePlugins of the process.
  static WebKitScriptWorld* const world =
      webkit_script_world_new_with_name("vantorin-plugins");
  return world;
}

// Expects the text of a JSON array of strings. One item of another type makes the whole list
// nullopt.
std::optional<std::vector<std::string>> ParseStrings(
    const engine::ScriptValue& json) {
  const auto* text = std::get_if<std::u16string>(&json);
  if (!text) return std::nullopt;
  // With exceptions turned off, malformed text gives a discarded value, which is not an array and
  // so fails the next test.
  const auto parsed =
      nlohmann::json::parse(base::Utf16ToUtf8(*text), nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<std::string> strings;
  for (const auto& item : parsed) {
    if (!item.is_string()) return std::nullopt;
    strings.push_back(item.get<std::string>());
  }
  return strings;
}

// The headers that a navigation of a plug-in adds to its request.
void AddAllowedHeaders(WebKitURIRequest* request) {
  const auto headers =
      TakeNavigationHeaders(webkit_uri_request_get_uri(request));
  SoupMessageHeaders* const fields =
      webkit_uri_request_get_http_headers(request);
  if (!headers || !fields) return;
  for (const std::string& line : base::SplitString(*headers, '\n')) {
    // Splits at the first colon only, so "A: b:c" gives the name "A" and the value "b:c". Lines
    // with no colon or an empty name are skipped.
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name(base::TrimWhitespace(line.substr(0, colon)));
    const std::string value(base::TrimWhitespace(line.substr(colon + 1)));
    if (!name.empty())
      soup_message_headers_replace(fields, name.c_str(), value.c_str());
  }
}

}  // namespace

PagePlugins::PagePlugins(engine::RenderView& view, Client& client)
    : view_(view), client_(client) {
  view_.observers().AddObserver(this);
  view_.impl().signals().Connect(
      view_.impl().page(), "send-request",
      [this](WebKitURIRequest* request, WebKitURIResponse*) {
        AddAllowedHeaders(request);
        // False lets WebKit go on with the request; true would stop it.
        return false;
      });
}

PagePlugins::~PagePlugins() { view_.observers().RemoveObserver(this); }

void PagePlugins::DidClearWindowObject(
    const engine::RenderFrame& render_frame) {
  if (!client_.MayCreatePlugins()) return;
  const base::GObjectPtr<WebKitFrame> held(render_frame.impl().Get());
  WebKitFrame* const frame = held.get();
  if (!frame) return;
  const uint64_t frame_id = webkit_frame_get_id(frame);
  // Instances under this frame id belong to the document that was there before. Their ids are
  // collected first, because Destroy erases from instances_ and would upset the loop over it.
  std::vector<int32_t> old;
  for (const auto& [id, instance] : instances_) {
    if (instance.frame_id == frame_id) old.push_back(id);
  }
  for (const int32_t id : old) Destroy(id, true);

  // WebKit marks this call as deprecated; the macros silence the warning for it alone.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const engine::ScriptContext context = engine::WrapScriptContext(
      webkit_frame_get_javascript_context_for_script_world(frame,
                                                           PluginWorld()));
  G_GNUC_END_IGNORE_DEPRECATIONS
  const auto create =
      [this, frame_id, context](
          std::span<engine::ScriptValue> arguments) -> engine::ScriptValue {
    // Script numbers are doubles, which hold any int32_t exactly.
    return double(Create(frame_id, context, arguments));
  };
  const auto destroy =
      [this](std::span<engine::ScriptValue> arguments) -> engine::ScriptValue {
    // Anything but a single number is ignored.
    const double* id =
        arguments.size() == 1 ? std::get_if<double>(&arguments[0]) : nullptr;
    if (id) Destroy(static_cast<int32_t>(*id), true);
    return {};
  };
  // The script evaluates to a function, which receives the two native functions as arguments, so
  // they need no global names.
  if (const auto install =
          context.Evaluate(embedded::kPagePluginsJs, "vantorin:plugins")) {
    context.Call(
        std::get<engine::ScriptObject>(*install),
        {context.CreateFunction(create), context.CreateFunction(destroy)});
  }
}

// The arguments are the type, the names and values as JSON text, the width, the height and an
// object of handlers. Returns the id of the instance, or 0 if there is none.
int32_t PagePlugins::Create(uint64_t frame_id,
                            const engine::ScriptContext& context,
                            std::span<engine::ScriptValue> arguments) {
  if (arguments.size() != 6) return 0;
  const auto* type = std::get_if<std::u16string>(&arguments[0]);
  const auto names = ParseStrings(arguments[1]);
  const auto values = ParseStrings(arguments[2]);
  const auto* width = std::get_if<double>(&arguments[3]);
  const auto* height = std::get_if<double>(&arguments[4]);
  const auto* handlers = std::get_if<engine::ScriptObject>(&arguments[5]);
  if (!type || !names || !values || !width || !height || !handlers) return 0;
  InstanceParams params{base::Utf16ToUtf8(*type), *names, *values,
                        static_cast<int32_t>(*width),
                        static_cast<int32_t>(*height)};
  if (params.mime_type == kBrowserPluginMimeType) return 0;
  // Asked before the main process is, so an override leaves nothing to undo there.
  if (client_.OverrideCreatePlugin(params.mime_type)) return 0;

  // The main process picks the id. A call that fails counts as 0.
  const int32_t id =
      RendererHostMsg_CreatePluginInstance::Call(view_.channel(), params)
          .value_or(0);
  if (id <= 0 || instances_.contains(id)) return 0;
  auto instance =
      std::make_unique<PluginInstance>(view_.channel(), context, *handlers);
  instance->SetGestureRunner(
      [this](base::Closure action) { view_.RunWithUserGesture(action); });
  auto host = std::make_unique<RendererPpapiHost>(id, std::move(instance),
                                                  view_.channel());
  // The client sees the host before it is in instances_, so no message reaches the host until the
  // client has finished.
  client_.DidCreatePepperPlugin(*host);
  instances_.emplace(id, Instance{frame_id, std::move(host)});
  return id;
}

// Does nothing for an unknown id, so destroying an instance twice is harmless.
void PagePlugins::Destroy(int32_t id, bool tell_main_process) {
  const auto found = instances_.find(id);
  if (found == instances_.end()) return;
  // Its hosts may be answering the plug-in just now.
  std::shared_ptr<RendererPpapiHost> host = std::move(found->second.host);
  // From here on messages for this id find no instance, although the host lives until the task
  // runs.
  instances_.erase(found);
  base::TaskRunner::Current()->PostTask([this, host = std::move(host), id,
                                         tell_main_process]() mutable {
    // The host goes first, so the main process hears of the end only when nothing of the instance
    // is left here.
    host.reset();
    if (tell_main_process) {
      view_.channel().Send(RendererHostMsg_DestroyPluginInstance::Create(id));
    }
  });
}

void PagePlugins::OnMessageReceived(const ipc::Message& message) {
  if (DispatchMenuMessage(message)) return;
  RendererMsg_PluginRequest::Dispatch(
      message, [this](int32_t request, int32_t instance, int32_t resource,
                      uint32_t type, const std::string& params) {
        // An unknown instance is answered too, with an empty CallResult, so that the request does
        // not stay open in the main process.
        const auto found = instances_.find(instance);
        const CallResult result =
            found == instances_.end()
                ? CallResult{}
                : found->second.host->OnRequest(resource, type, params);
        view_.channel().Send(
            RendererHostMsg_PluginResult::Create(request, result));
      });
  RendererMsg_PluginPermissions::Dispatch(
      message, [this](int32_t instance, uint32_t permissions) {
        // The instance may be destroyed already; its permissions are then of no use and are
        // ignored.
        const auto found = instances_.find(instance);
        if (found != instances_.end())
          found->second.host->SetPermissions(permissions);
      });
  RendererMsg_PluginReleaseResource::Dispatch(
      message, [this](int32_t resource) {
        for (auto& [id, instance] : instances_)
          instance.host->ReleaseResource(resource);
      });
  RendererMsg_PluginCrashed::Dispatch(message, [this](int32_t id) {
    const auto found = instances_.find(id);
    if (found == instances_.end()) return;
    // The instance learns of the crash while its host is still in the map; Destroy takes it out
    // afterwards.
    if (auto* instance = found->second.host->GetPluginInstance(id))
      instance->Crashed();
    // The news came from the main process, so it is not told again.
    Destroy(id, false);
  });
}

}  // namespace plugin

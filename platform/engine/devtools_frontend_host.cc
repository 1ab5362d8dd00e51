/*
 * Ties a page that shows the developer tools' front end to a delegate. The constructor injects a
 * script with the settings and registers two message handlers, whose messages reach the delegate
 * only while the view is at a front-end URL. Evaluate carries script the other way, and the
 * destructor undoes the set-up. GetFrontendResource needs no page: it reads the inspector's files
 * from the resources registered in the process.
 */
#include "platform/engine/devtools_frontend_host.h"

#include "platform/base/internal/signals.h"
#include "platform/engine/internal/devtools_frontend_host.js.h"
#include "platform/engine/internal/page_impl.h"

namespace engine {
namespace {

constexpr char kEmbedder[] = "vantorinDevToolsEmbedder";
constexpr char kProtocol[] = "vantorinDevToolsProtocol";
// Only the front end may speak for it, never a document that it navigated to.
constexpr char kFrontendPrefix[] = "chrome-devtools://devtools/";

std::string ToString(WebKitJavascriptResult* result) {
  const base::GCharPtr text(
      jsc_value_to_string(webkit_javascript_result_get_js_value(result)));
  return text ? text.get() : "";
}

}  // namespace

// The signal handlers keep a reference to `delegate`, which must therefore outlive this object.
DevToolsFrontendHost::DevToolsFrontendHost(Page& page, Delegate& delegate,
                                           const base::Value& settings)
    : page_(page),
      script_(nullptr),
      signals_(std::make_unique<base::Signals>()) {
  WebKitWebView* const view = page.impl().view();
  auto* const manager = webkit_web_view_get_user_content_manager(view);
  // JSON is a script expression, so the settings pass as data.
  const std::string script =
      std::string("(") + embedded::kDevtoolsFrontendHostJs + ")(" +
      settings.dump(-1, ' ', true, base::Value::error_handler_t::replace) +
      ");";
  // The two null lists restrict no URL, so the script runs in each document the top frame loads,
  // ahead of that document's own scripts.
  WebKitUserScript* const user_script = webkit_user_script_new(
      script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
      WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(manager, user_script);
  // The manager takes its own reference; the one from the constructor call stays here until the
  // destructor releases it.
  script_ = user_script;

  // Evaluated for each message, not once, because the view may have navigated since.
  const auto from_frontend = [view] {
    const char* const uri = webkit_web_view_get_uri(view);
    return uri && g_str_has_prefix(uri, kFrontendPrefix);
  };
  for (const char* name : {kEmbedder, kProtocol}) {
    webkit_user_content_manager_register_script_message_handler(manager, name);
  }
  // The part after "::" must equal the registered name, here kEmbedder, or the handler hears
  // nothing.
  signals_->Connect(
      manager, "script-message-received::vantorinDevToolsEmbedder",
      [&delegate, from_frontend](WebKitJavascriptResult* result) {
        if (from_frontend())
          delegate.HandleMessageFromDevToolsFrontend(ToString(result));
      });
  signals_->Connect(
      manager, "script-message-received::vantorinDevToolsProtocol",
      [&delegate, from_frontend](WebKitJavascriptResult* result) {
        if (from_frontend())
          delegate.HandleMessageFromDevToolsFrontendToBackend(ToString(result));
      });
}

DevToolsFrontendHost::~DevToolsFrontendHost() {
  // First, so that no message reaches the delegate during the rest of the teardown.
  signals_->DisconnectAll();
  auto* const manager =
      webkit_web_view_get_user_content_manager(page_.impl().view());
  // A name can be registered only once with a manager, so a later host for the same page needs
  // both freed.
  for (const char* name : {kEmbedder, kProtocol}) {
    webkit_user_content_manager_unregister_script_message_handler(manager,
                                                                  name);
  }
  webkit_user_content_manager_remove_script(
      manager, static_cast<WebKitUserScript*>(script_));
  webkit_user_script_unref(static_cast<WebKitUserScript*>(script_));
}

void DevToolsFrontendHost::Evaluate(const std::string& script) {
  // Without a callback, neither the script's result nor its exceptions are reported.
  webkit_web_view_evaluate_javascript(page_.impl().view(), script.c_str(),
                                      script.size(), nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
}

std::optional<std::string> DevToolsFrontendHost::GetFrontendResource(
    const std::string& path) {
  // The front end's documents are in UserInterface, its strings beside it.
  for (const char* folder :
       {"/org/webkit/inspector/UserInterface/", "/org/webkit/inspector/"}) {
    const std::string name = folder + path;
    // Tested on the joined name, so a path that begins with "../" is caught too: the folder
    // supplies the slash before it.
    if (name.find("/../") != std::string::npos) return std::nullopt;
    if (GBytes* data = g_resources_lookup_data(
            name.c_str(), G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr)) {
      gsize size = 0;
      const auto* bytes =
          static_cast<const char*>(g_bytes_get_data(data, &size));
      // Copied with its size, since the data may hold zero bytes, and before the reference that
      // keeps it alive is dropped.
      std::string copy(bytes, size);
      g_bytes_unref(data);
      return copy;
    }
  }
  return std::nullopt;
}

}  // namespace engine

/*
 * Runs a proxy script in JavaScriptCore and asks it which proxy a URL should use. PacThread only
 * posts tasks; its Script does the work on the PAC thread, so a slow lookup or an endless loop
 * holds up that thread alone. The constructor posts the load before a caller can post a question,
 * so the script has been evaluated by the time FindProxy runs there.
 */
#include "platform/net/internal/pac_thread.h"

#include <gio/gio.h>
#include <jsc/jsc.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/logging.h"
#include "platform/net/host_port.h"
#include "platform/net/internal/pac_functions.js.h"

namespace net {
namespace {

using ValuePtr = base::GObjectPtr<JSCValue>;

// The first IPv4 address of `host`, or of this machine for null.
char* LookUp(const char* host) {
  const base::GObjectPtr<GResolver> resolver(g_resolver_get_default());
  const base::CPtr<GList, g_resolver_free_addresses> addresses(
      g_resolver_lookup_by_name_with_flags(
          resolver.get(), host ? host : g_get_host_name(),
          G_RESOLVER_NAME_LOOKUP_FLAGS_IPV4_ONLY, nullptr, nullptr));
  return addresses ? g_inet_address_to_string(G_INET_ADDRESS(addresses->data))
                   : nullptr;
}

// A script sees no login, and of an encrypted request only where it goes.
std::string GetUrlForScript(const base::Url& url) {
  if (url.scheme() != "https" && url.scheme() != "wss") {
    const std::string spec = url.GetSpecWithoutLogin();
    return spec.substr(0, spec.find('#'));
  }
  return base::Url(url.scheme() + "://" + HostPort::FromUrl(url).ToString())
      .spec();
}

}  // namespace

class PacThread::Script {
 public:
  void Load(const std::string& source) {
    context_.reset(jsc_context_new());
    const ValuePtr look_up(jsc_value_new_function(
        context_.get(), nullptr, G_CALLBACK(LookUp), nullptr, nullptr,
        G_TYPE_STRING, 1, G_TYPE_STRING));
    jsc_context_set_value(context_.get(), "lookUpAddress", look_up.get());
    Evaluate(embedded::kPacFunctionsJs);
    // The source may hold any bytes, but JavaScriptCore takes UTF-8, and the length of -1 in
    // Evaluate needs a terminated string.
    Evaluate(
        base::GCharPtr(g_utf8_make_valid(source.data(), source.size())).get());
  }

  std::optional<std::string> FindProxy(const base::Url& url) {
    // Evaluating the bare name also finds a function declared with let or const, which is no
    // property of the global object. If there is none, the ReferenceError is logged and the
    // undefined result leads to nullopt.
    const ValuePtr function = Evaluate("FindProxyForURL");
    if (!jsc_value_is_function(function.get())) return std::nullopt;
    const ValuePtr result(jsc_value_function_call(
        function.get(), G_TYPE_STRING, GetUrlForScript(url).c_str(),
        G_TYPE_STRING, url.host().c_str(), G_TYPE_NONE));
    LogException();
    if (!jsc_value_is_string(result.get())) return std::nullopt;
    return base::GCharPtr(jsc_value_to_string(result.get())).get();
  }

 private:
  ValuePtr Evaluate(const char* code) {
    ValuePtr result(jsc_context_evaluate(context_.get(), code, -1));
    LogException();
    return result;
  }

  void LogException() {
    if (JSCException* exception = jsc_context_get_exception(context_.get())) {
      LOG(WARNING) << "Error in the proxy script: "
                   << base::GCharPtr(jsc_exception_to_string(exception)).get();
    }
    // An exception left in place would be found and logged again after the next evaluation.
    jsc_context_clear_exception(context_.get());
  }

  base::GObjectPtr<JSCContext> context_;
};

PacThread::PacThread(std::string source)
    : script_(base::MakeSharedOn<Script>(thread_.task_runner())) {
  thread_.task_runner()->PostTask(
      [script = script_.get(), source = std::move(source)] {
        script->Load(source);
      });
}

PacThread::~PacThread() {
  script_.reset();
  thread_.StopWithoutWaiting();
}

void PacThread::FindProxy(
    const base::Url& url,
    std::function<void(std::optional<std::string>)> done) {
  thread_.task_runner()->PostTaskAndReply(
      [script = script_.get(), url] { return script->FindProxy(url); },
      std::move(done));
}

}  // namespace net

#include "ulvo/browser/api/ulvo_api_app.h"

#include "ulvo/browser/ulvo_browser_main_parts.h"
#include "ulvo/common/builtin_modules.h"

namespace ulvo::api {
namespace {

// A script function that calls `method` of the application object.
template <typename Result, typename... Args>
auto OfBrowser(Result (Browser::*method)(Args...)) {
  return [method](Args... args) { return (Browser::Get().*method)(args...); };
}
template <typename Result>
auto OfBrowser(Result (Browser::*method)() const) {
  return [method] { return (Browser::Get().*method)(); };
}

void Initialize(fenk::Dictionary exports) {
  exports.Set("app",
              fenk::CreateHandle(exports.isolate(), std::make_unique<App>()));
}

const BuiltinModule kModule("ulvo_browser_app", Initialize);

}  // namespace

void App::BuildPrototype(fenk::ObjectTemplateBuilder<App> builder) {
  builder.SetMethod("quit", OfBrowser(&Browser::Quit))
      .SetMethod("exit", OfBrowser(&Browser::Exit))
      .SetMethod("getVersion", OfBrowser(&Browser::GetVersion))
      .SetMethod("setVersion", OfBrowser(&Browser::SetVersion))
      .SetMethod("getName", OfBrowser(&Browser::GetName))
      .SetMethod("setName", OfBrowser(&Browser::SetName))
      .SetMethod("isReady", OfBrowser(&Browser::IsReady));
}

App::App() { Browser::Get().AddObserver(this); }

App::~App() { Browser::Get().RemoveObserver(this); }

void App::OnQuit() { Emit("quit", UlvoBrowserMainParts::Get().GetExitCode()); }

}  // namespace ulvo::api

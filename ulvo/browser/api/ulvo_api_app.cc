#include "ulvo/browser/api/ulvo_api_app.h"

#include "native_fenk/callback.h"
#include "platform/base/browser_threads.h"
#include "platform/base/command_line.h"
#include "platform/base/locale.h"
#include "quellmark/browser/paths.h"
#include "ulvo/browser/ulvo_browser_client.h"
#include "ulvo/browser/ulvo_browser_context.h"
#include "ulvo/browser/ulvo_browser_main_parts.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/ulvo_command_line.h"

template <>
struct fenk::Converter<ulvo::Browser::UserTask> {
  static bool FromV8(v8::Isolate* isolate, v8::Local<v8::Value> value,
                     ulvo::Browser::UserTask* out) {
    Dictionary task;
    int icon_index;  // Required, although an icon file here holds one image.
    if (!ConvertFromV8(isolate, value, &task) ||
        !task.Get("program", &out->program) ||
        !task.Get("title", &out->title) ||
        (task.Get("iconPath", &out->icon_path) &&
         !task.Get("iconIndex", &icon_index))) {
      return false;
    }
    task.Get("arguments", &out->arguments);
    task.Get("description", &out->description);
    return true;
  }
};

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

void AppendSwitch(const std::string& name, fenk::Arguments* args) {
  std::string value;
  args->GetNext(&value);
  base::CommandLine::ForCurrentProcess().AppendSwitch(name, value);
}

void AppendArgument(const std::string& argument) {
  base::CommandLine::ForCurrentProcess().AppendArgument(argument);
}

void AllowNTLMCredentialsForAllDomains(bool allow) {
  // The default context exists only once the loop runs.
  base::UiThread()->PostTask([allow] {
    UlvoBrowserContext::From("", false)->AllowNTLMCredentialsForAllDomains(
        allow);
  });
}

void Initialize(fenk::Dictionary exports) {
  exports
      .Set("app",
           fenk::CreateHandle(exports.isolate(), std::make_unique<App>()))
      .SetMethod("appendSwitch", AppendSwitch)
      .SetMethod("appendArgument", AppendArgument)
      .SetMethod("setApplicationFolder",
                 &UlvoBrowserClient::SetApplicationFolder);
}

const BuiltinModule kModule("ulvo_browser_app", Initialize);

}  // namespace

void App::BuildPrototype(fenk::ObjectTemplateBuilder<App> builder) {
  builder.SetMethod("quit", OfBrowser(&Browser::Quit))
      .SetMethod("exit", OfBrowser(&Browser::Exit))
      .SetMethod("focus", OfBrowser(&Browser::Focus))
      .SetMethod("getVersion", OfBrowser(&Browser::GetVersion))
      .SetMethod("setVersion", OfBrowser(&Browser::SetVersion))
      .SetMethod("getName", OfBrowser(&Browser::GetName))
      .SetMethod("setName", OfBrowser(&Browser::SetName))
      .SetMethod("isReady", OfBrowser(&Browser::IsReady))
      .SetMethod("addRecentDocument", OfBrowser(&Browser::AddRecentDocument))
      .SetMethod("clearRecentDocuments",
                 OfBrowser(&Browser::ClearRecentDocuments))
      .SetMethod("setAppUserModelId", OfBrowser(&Browser::SetAppUserModelID))
      .SetMethod("setUserTasks", OfBrowser(&Browser::SetUserTasks))
      .SetMethod("setPath", &App::SetPath)
      .SetMethod("getPath", &App::GetPath)
      .SetMethod("setDesktopName", [](const std::string& ignored) {})
      .SetMethod("allowNTLMCredentialsForAllDomains",
                 AllowNTLMCredentialsForAllDomains)
      .SetMethod("getLocale", base::GetApplicationLocale)
      .SetMethod("makeSingleInstance", &App::MakeSingleInstance);
}

App::App() {
  Browser::Get().AddObserver(this);
  UlvoBrowserClient::Get().set_delegate(this);
}

App::~App() {
  UlvoBrowserClient::Get().set_delegate(nullptr);
  Browser::Get().RemoveObserver(this);
}

bool App::MakeSingleInstance(const InstanceCallback& callback) {
  using single_instance::ProcessSingleton;
  if (process_singleton_) return false;
  auto singleton = std::make_unique<ProcessSingleton>(
      quellmark::GetUserDataDirOrDefault(),
      [callback](const single_instance::StartMessage& message) {
        const auto run = std::bind_front(callback, message.arguments,
                                         message.working_directory);
        if (Browser::Get().IsReady()) {
          run();
        } else {
          base::UiThread()->PostNonNestableTask(run);
        }
        return !Browser::Get().IsShutdown();
      });
  if (singleton->NotifyOtherProcessOrCreate(UlvoCommandLine::argv()) !=
      ProcessSingleton::NotifyResult::kNone) {
    return true;
  }
  process_singleton_ = std::move(singleton);
  return false;
}

void App::OnQuit() {
  Emit("quit", UlvoBrowserMainParts::Get().GetExitCode());
  process_singleton_.reset();
}

}  // namespace ulvo::api

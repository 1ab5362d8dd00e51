#include "ulvo/browser/ulvo_browser_main_parts.h"

#include <tuple>
#include <utility>

#include "native_fenk/dictionary.h"
#include "native_fenk/locker.h"
#include "platform/base/browser_threads.h"
#include "ulvo/browser/bridge_task_runner.h"
#include "ulvo/common/api/ulvo_bindings.h"
#include "ulvo/common/bootstrap.h"
#include "ulvo/common/node_bindings.h"

namespace ulvo {
namespace {

constexpr std::chrono::minutes kIdleNotificationInterval{1};
constexpr double kIdleTimeSeconds = 1;

UlvoBrowserMainParts* g_main_parts = nullptr;

}  // namespace

UlvoBrowserMainParts::UlvoBrowserMainParts()
    : browser_process_(std::make_unique<BrowserProcess>()) {
  g_main_parts = this;
}

UlvoBrowserMainParts::~UlvoBrowserMainParts() = default;

UlvoBrowserMainParts& UlvoBrowserMainParts::Get() { return *g_main_parts; }

bool UlvoBrowserMainParts::SetExitCode(int code) {
  if (exit_code_) *exit_code_ = code;
  return exit_code_ != nullptr;
}

base::Closure UlvoBrowserMainParts::RegisterDestructionCallback(
    base::Closure callback) {
  const uint64_t id = ++last_callback_id_;
  destruction_callbacks_[id] = std::move(callback);
  return [this, id] { destruction_callbacks_.erase(id); };
}

void UlvoBrowserMainParts::PostEarlyInitialization() {
  bridge_task_runner_ = std::make_shared<BridgeTaskRunner>();
  base::SetUiThread(bridge_task_runner_);
  const base::TaskRunner::CurrentScope runner(bridge_task_runner_);

  NodeBindings::Initialize();
  javascript_ = std::make_unique<JavascriptEnvironment>();
  node_bindings_ =
      std::make_unique<NodeBindings>(*javascript_, /*is_browser=*/true);
  ulvo_bindings_ = std::make_unique<UlvoBindings>();

  fenk::Locker locker(javascript_->isolate());
  const auto context = javascript_->context();
  node_bindings_->CreateEnvironment(context);
  ulvo_bindings_->BindTo(javascript_->isolate(), GetProcessObject(context));
  node_debugger_ = std::make_unique<NodeDebugger>();
  // The application's main script runs in here.
  node_bindings_->LoadEnvironment(context);
}

void UlvoBrowserMainParts::PreMainMessageLoopRun() {
  node_bindings_->RunMessageLoop();
  gc_timer_.StartRepeating(kIdleNotificationInterval,
                           [this] { NotifyScriptEngineOfIdleTime(); });
  quellmark::BrowserMainParts::PreMainMessageLoopRun();
  std::exchange(bridge_task_runner_, nullptr)->MessageLoopIsReady();

  browser_.WillFinishLaunching();
  browser_.MarkReady();
}

void UlvoBrowserMainParts::PostMainMessageLoopRun() {
  EmitProcessExit();
  quellmark::BrowserMainParts::PostMainMessageLoopRun();

  fenk::Locker locker(javascript_->isolate());
  // A callback may withdraw or add any other.
  while (!destruction_callbacks_.empty()) {
    destruction_callbacks_.extract(destruction_callbacks_.begin()).mapped()();
  }
  gc_timer_.Stop();
  node_debugger_.reset();
  node_bindings_.reset();
  // As after `process.exit`, the environment itself is left to the end of the
  // process: freeing it would wait for file operations that may never finish.
}

void UlvoBrowserMainParts::NotifyScriptEngineOfIdleTime() {
  javascript_->isolate()->IdleNotificationDeadline(
      JavascriptEnvironment::platform()->MonotonicallyIncreasingTime() +
      kIdleTimeSeconds);
}

void UlvoBrowserMainParts::EmitProcessExit() {
  fenk::Locker locker(javascript_->isolate());
  const auto context = javascript_->context();
  fenk::Dictionary(javascript_->isolate(), GetProcessObject(context))
      .Set("exitCode", GetExitCode());
  std::ignore = node::EmitProcessExit(node::GetCurrentEnvironment(context));
}

}  // namespace ulvo

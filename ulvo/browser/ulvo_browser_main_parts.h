// Owns the long-lived objects of the main process, and fixes the order in which
// they start and stop. There is one instance, on the UI thread.

#pragma once

#include <map>
#include <memory>

#include "platform/base/timer.h"
#include "quellmark/browser/browser_main_parts.h"
#include "services/printing/browser_process.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/node_debugger.h"

namespace ulvo {

class BridgeTaskRunner;
class JavascriptEnvironment;
class NodeBindings;
class UlvoBindings;

class UlvoBrowserMainParts : public quellmark::BrowserMainParts {
 public:
  UlvoBrowserMainParts();
  ~UlvoBrowserMainParts() override;

  static UlvoBrowserMainParts& Get();

  Browser& browser() { return browser_; }

  // False until the main loop is about to run.
  bool SetExitCode(int code);
  int GetExitCode() const { return exit_code_ ? *exit_code_ : 0; }

  // The callbacks run in this order after the main loop has ended. The result
  // withdraws the registration.
  base::Closure RegisterDestructionCallback(base::Closure callback);

  // quellmark::BrowserMainParts:
  void PostEarlyInitialization() override;
  void PreMainMessageLoopRun() override;
  void MainMessageLoopRun(int* exit_code) override { exit_code_ = exit_code; }
  void PostMainMessageLoopRun() override;

 private:
  void NotifyScriptEngineOfIdleTime();
  void EmitProcessExit();

  // First, so that it outlives everything that prints.
  const std::unique_ptr<BrowserProcess> browser_process_;
  std::shared_ptr<BridgeTaskRunner> bridge_task_runner_;
  int* exit_code_ = nullptr;
  Browser browser_;
  std::unique_ptr<JavascriptEnvironment> javascript_;
  std::unique_ptr<NodeBindings> node_bindings_;
  std::unique_ptr<UlvoBindings> ulvo_bindings_;
  std::unique_ptr<NodeDebugger> node_debugger_;
  base::Timer gc_timer_;

  uint64_t last_callback_id_ = 0;
  std::map<uint64_t, base::Closure> destruction_callbacks_;
};

}  // namespace ulvo

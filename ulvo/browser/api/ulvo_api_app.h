// The script object `app`. The module holds the one instance.

#pragma once

#include "native_fenk/event_emitter.h"
#include "native_fenk/script_class.h"
#include "ulvo/browser/browser_observer.h"

namespace ulvo::api {

class App : public fenk::EventEmitter, public BrowserObserver {
 public:
  static constexpr char kClassName[] = "App";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<App> builder);

  App();
  ~App() override;

 private:
  // BrowserObserver:
  void OnWillFinishLaunching() override { Emit("will-finish-launching"); }
  void OnReady() override { Emit("ready"); }
  void OnWindowAllClosed() override { Emit("window-all-closed"); }
  void OnBeforeQuit(bool* prevent_default) override {
    *prevent_default = Emit("before-quit");
  }
  void OnWillQuit(bool* prevent_default) override {
    *prevent_default = Emit("will-quit");
  }
  void OnQuit() override;
};

}  // namespace ulvo::api

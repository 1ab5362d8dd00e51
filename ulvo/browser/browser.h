// The application: its identity, and the sequences by which it starts and
// quits. The main parts own the one instance. UI thread only.

#pragma once

#include <string>

#include "platform/base/observer_list.h"
#include "ulvo/browser/browser_observer.h"

namespace ulvo {

class Browser {
 public:
  static Browser& Get();

  void AddObserver(BrowserObserver* observer) {
    observers_.AddObserver(observer);
  }
  void RemoveObserver(BrowserObserver* observer) {
    observers_.RemoveObserver(observer);
  }

  // The empty string brings back Vantorin's own name or version.
  std::string GetName() const;
  void SetName(const std::string& name) { name_override_ = name; }
  std::string GetVersion() const;
  void SetVersion(const std::string& version) { version_override_ = version; }

  void WillFinishLaunching();
  void MarkReady();
  bool IsReady() const { return is_ready_; }

  // Asks the observers and then every window; any of them may refuse.
  void Quit();
  // Closes the windows without asking.
  void Exit(int code);
  // Ends the main loop.
  void Shutdown();
  bool IsShutdown() const { return is_shutdown_; }

 private:
  bool AskBeforeQuit();
  void NotifyWillQuitAndShutdown();

  base::ObserverList<BrowserObserver> observers_;
  bool is_ready_ = false;
  bool is_quitting_ = false;
  bool is_shutdown_ = false;
  std::string name_override_;
  std::string version_override_;
};

}  // namespace ulvo

// The application: its identity, and the sequences by which it starts and
// quits. The main parts own the one instance. UI thread only.

#pragma once

#include <string>

#include "platform/base/observer_list.h"
#include "platform/desktop/desktop_entry.h"
#include "ulvo/browser/browser_observer.h"
#include "ulvo/browser/window_list.h"

namespace ulvo {

class Browser : private WindowListObserver {
 public:
  using UserTask = desktop::LauncherAction;

  Browser() { WindowList::AddObserver(this); }
  ~Browser() override { WindowList::RemoveObserver(this); }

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

  // The name by which the desktop knows the application. Unless one is set, the
  // first use derives it from the application's name, for good.
  const std::string& GetAppUserModelID();
  void SetAppUserModelID(const std::string& id);

  void Focus();
  void AddRecentDocument(const std::filesystem::path& path);
  void ClearRecentDocuments();
  // Replaces the items of the menu on the application's icon in a dock.
  void SetUserTasks(const std::vector<UserTask>& tasks);

  void WillFinishLaunching();
  void MarkReady();
  bool IsReady() const { return is_ready_; }

  void RequestLogin(const std::shared_ptr<LoginHandler>& handler) {
    observers_.Notify(&BrowserObserver::OnLogin, handler);
  }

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

  // WindowListObserver:
  void OnWindowCloseCancelled(NativeWindow* window) override;
  void OnWindowAllClosed() override;

  base::ObserverList<BrowserObserver> observers_;
  bool is_ready_ = false;
  bool is_quitting_ = false;
  // How many quits are asking "before-quit", one within another.
  int quits_asking_ = 0;
  bool is_shutdown_ = false;
  std::string name_override_;
  std::string version_override_;
  std::string app_user_model_id_;
};

}  // namespace ulvo

#include "ulvo/browser/window_list.h"

#include "platform/base/observer_list.h"
#include "ulvo/browser/native_window.h"

namespace ulvo {
namespace {

std::vector<NativeWindow*>& Windows() {
  static auto* const windows = new std::vector<NativeWindow*>;
  return *windows;
}

base::ObserverList<WindowListObserver>& Observers() {
  static auto* const observers = new base::ObserverList<WindowListObserver>;
  return *observers;
}

}  // namespace

const std::vector<NativeWindow*>& WindowList::GetInstance() {
  return Windows();
}

std::vector<base::WeakPtr<NativeWindow>> WindowList::GetSnapshot() {
  std::vector<base::WeakPtr<NativeWindow>> snapshot;
  for (NativeWindow* window : Windows()) {
    snapshot.push_back(window->GetWeakPtr());
  }
  return snapshot;
}

void WindowList::AddWindow(NativeWindow* window) {
  Windows().push_back(window);
  Observers().Notify(&WindowListObserver::OnWindowAdded, window);
}

void WindowList::RemoveWindow(NativeWindow* window) {
  std::erase(Windows(), window);
  Observers().Notify(&WindowListObserver::OnWindowRemoved, window);
  if (Windows().empty()) {
    Observers().Notify(&WindowListObserver::OnWindowAllClosed);
  }
}

void WindowList::WindowCloseCancelled(NativeWindow* window) {
  Observers().Notify(&WindowListObserver::OnWindowCloseCancelled, window);
}

void WindowList::CloseAllWindows() {
  for (const auto& window : GetSnapshot()) {
    if (window) window->Close();
  }
}

void WindowList::AddObserver(WindowListObserver* observer) {
  Observers().AddObserver(observer);
}

void WindowList::RemoveObserver(WindowListObserver* observer) {
  Observers().RemoveObserver(observer);
}

}  // namespace ulvo

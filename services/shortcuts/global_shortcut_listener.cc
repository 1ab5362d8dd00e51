#include "services/shortcuts/global_shortcut_listener.h"

#include <functional>

#include "platform/base/browser_threads.h"
#include "platform/base/logging.h"

namespace shortcuts {
namespace {

bool CurrentlyOnUiThread() {
  const auto& ui = base::UiThread();
  return ui && ui->RunsTasksOnCurrentThread();
}

}  // namespace

GlobalShortcutListener& GlobalShortcutListener::GetInstance() {
  CHECK(CurrentlyOnUiThread());
  static auto* const listener = new GlobalShortcutListener;
  return *listener;
}

bool GlobalShortcutListener::RegisterAccelerator(
    const desktop::Accelerator& accelerator, Observer* observer) {
  CHECK(CurrentlyOnUiThread());
  if (accelerator_map_.contains(accelerator)) return false;
  if (!hot_keys_) {
    hot_keys_ = desktop::HotKeys::Create(
        std::bind_front(&GlobalShortcutListener::NotifyKeyPressed, this));
  }
  if (!hot_keys_ || !hot_keys_->Grab(accelerator)) return false;
  accelerator_map_.emplace(accelerator, observer);
  return true;
}

void GlobalShortcutListener::UnregisterAccelerator(
    const desktop::Accelerator& accelerator, Observer* observer) {
  CHECK(CurrentlyOnUiThread());
  if (!accelerator_map_.erase(accelerator)) return;
  hot_keys_->Ungrab(accelerator);
}

void GlobalShortcutListener::UnregisterAccelerators(Observer* observer) {
  CHECK(CurrentlyOnUiThread());
  std::erase_if(accelerator_map_, [&](const auto& entry) {
    if (entry.second != observer) return false;
    hot_keys_->Ungrab(entry.first);
    return true;
  });
}

void GlobalShortcutListener::NotifyKeyPressed(
    const desktop::Accelerator& accelerator) {
  const auto found = accelerator_map_.find(accelerator);
  if (found != accelerator_map_.end()) found->second->OnKeyPressed(accelerator);
}

}  // namespace shortcuts

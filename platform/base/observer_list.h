// Observers, notified in the order of their addition. During a notification an
// observer may add observers (they are notified in the same pass), remove them
// (they are skipped) or destroy the list (the pass ends).

#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/base/weak_ptr.h"

namespace base {

template <typename Observer>
class ObserverList {
 public:
  void AddObserver(Observer* observer) {
    if (std::ranges::find(observers_, observer) == observers_.end()) {
      observers_.push_back(observer);
    }
  }

  void RemoveObserver(Observer* observer) {
    std::ranges::replace(observers_, observer, nullptr);
    Compact();
  }

  // Calls a method of each observer, or a function with each as first argument.
  template <typename Method, typename... Args>
  void Notify(Method method, const Args&... args) {
    const WeakPtr<ObserverList> alive = weak_factory_.GetWeakPtr();
    ++passes_;
    for (size_t i = 0; i < observers_.size(); ++i) {
      if (!observers_[i]) continue;
      std::invoke(method, *observers_[i], args...);
      if (!alive) return;
    }
    --passes_;
    Compact();
  }

 private:
  // Removal leaves a gap for as long as a pass relies on the positions.
  void Compact() {
    if (passes_ == 0) std::erase(observers_, nullptr);
  }

  std::vector<Observer*> observers_;
  int passes_ = 0;
  WeakPtrFactory<ObserverList> weak_factory_{this};
};

}  // namespace base

// Pointers that turn null when their target is destroyed. They may be copied on
// any thread but followed only on the thread that the target lives on.
//
//   class Job {
//     void Start() { runner->PostTask(weak_factory_.Bind(&Job::Finish, 42)); }
//     WeakPtrFactory<Job> weak_factory_{this};  // The last member.
//   };

#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace base {

template <typename T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(std::weak_ptr<const void> lifetime, T* target)
      : lifetime_(std::move(lifetime)), target_(target) {}
  // To a base.
  template <typename U>
  requires std::convertible_to<U*, T*> WeakPtr(
      const WeakPtr<U>& other)  // NOLINT(google-explicit-constructor)
      : lifetime_(other.lifetime_), target_(other.target_) {}

  T* get() const { return lifetime_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

 private:
  template <typename>
  friend class WeakPtr;

  std::weak_ptr<const void> lifetime_;
  T* target_ = nullptr;
};

template <typename T>
class WeakPtrFactory {
 public:
  explicit WeakPtrFactory(T* target) : target_(target) {}
  WeakPtrFactory(const WeakPtrFactory&) = delete;
  WeakPtrFactory& operator=(const WeakPtrFactory&) = delete;

  WeakPtr<T> GetWeakPtr() const { return {lifetime_, target_}; }

  // A callback that calls `method` with `bound` and then its own arguments, or
  // does nothing once the target is gone.
  template <typename Method, typename... Bound>
  auto Bind(Method method, Bound... bound) const {
    return [target = GetWeakPtr(), method,
            ... bound = std::move(bound)]<typename... Args>(Args&&... args) {
      if (!target) return;
      std::invoke(method, *target, bound..., std::forward<Args>(args)...);
    };
  }

  // Turns the pointers handed out so far null.
  void InvalidateWeakPtrs() { lifetime_ = std::make_shared<char>(); }

 private:
  T* const target_;
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

}  // namespace base

// Something that runs closures later: a message loop, a libuv loop, a pool.
// Runners are shared between threads; a task posted to one that has stopped is
// dropped.

#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <source_location>
#include <type_traits>
#include <utility>

namespace base {

using Closure = std::function<void()>;

struct Task {
  // Runs the closure, as a trace event named after the posting function.
  void Run() const;

  Closure closure;
  std::chrono::microseconds delay{0};
  // Whether it may run in a loop nested inside other work, as for a dialog.
  bool nestable = true;
  std::source_location posted_from;
};

class TaskRunner {
 public:
  // Makes a runner the current one of this thread for as long as it lives.
  class CurrentScope {
   public:
    explicit CurrentScope(std::shared_ptr<TaskRunner> runner);
    CurrentScope(const CurrentScope&) = delete;
    ~CurrentScope();

   private:
    std::shared_ptr<TaskRunner> previous_;
  };

  using Location = std::source_location;

  virtual ~TaskRunner() = default;

  // The runner whose tasks run on this thread; null if it has none.
  static const std::shared_ptr<TaskRunner>& Current();

  virtual void Post(Task task) = 0;
  virtual bool RunsTasksOnCurrentThread() const = 0;

  void PostTask(Closure closure, Location from = Location::current()) {
    Post({.closure = std::move(closure), .posted_from = from});
  }

  void PostDelayedTask(Closure closure, std::chrono::microseconds delay,
                       Location from = Location::current()) {
    Post({.closure = std::move(closure), .delay = delay, .posted_from = from});
  }

  void PostNonNestableTask(Closure closure,
                           Location from = Location::current()) {
    Post({.closure = std::move(closure),
          .nestable = false,
          .posted_from = from});
  }

  // Runs `work` here, then `reply` with its result on the calling thread.
  template <typename Work, typename Reply>
  void PostTaskAndReply(Work work, Reply reply,
                        Location from = Location::current()) {
    PostTask(
        [work = std::move(work), reply = std::move(reply), origin = Current(),
         from]() mutable {
          if constexpr (std::is_void_v<std::invoke_result_t<Work>>) {
            work();
            origin->PostTask(std::move(reply), from);
          } else {
            // Shared, because a closure must be copyable and a result need not.
            auto result = std::make_shared<std::invoke_result_t<Work>>(work());
            origin->PostTask([reply = std::move(reply),
                              result]() mutable { reply(std::move(*result)); },
                             from);
          }
        },
        from);
  }
};

// A callback for any thread, which has `runner` call `callback`.
template <typename... Args>
std::function<void(Args...)> BindPostTask(
    std::shared_ptr<TaskRunner> runner, std::function<void(Args...)> callback) {
  return [runner = std::move(runner), callback = std::move(callback)](
             Args... args) { runner->PostTask([=] { callback(args...); }); };
}

namespace internal {

// The object of a task that deletes it, so that a runner that stops first
// deletes it as it drops the task. That happens on the runner's thread; a task
// that a stopped runner refuses goes on the posting thread, which keeps its
// hands off the object.
template <typename T>
class Deletion {
 public:
  Deletion(T* object, const std::shared_ptr<TaskRunner>& runner)
      : state_(std::make_shared<State>(object, runner)) {}

  void operator()() const { delete std::exchange(state_->object, nullptr); }

 private:
  struct State {
    State(T* object, const std::shared_ptr<TaskRunner>& runner)
        : object(object), runner(runner) {}
    ~State() {
      const auto home = runner.lock();
      if (object && home && home->RunsTasksOnCurrentThread()) delete object;
    }

    T* object;
    const std::weak_ptr<TaskRunner> runner;
  };

  std::shared_ptr<State> state_;
};

}  // namespace internal

// Like std::make_shared for an object that is destroyed by a task of `runner`,
// whichever thread lets go of it last. If the runner stops before that task
// runs, the object goes when the runner drops it; if it had stopped before the
// last owner let go, the object is leaked, having no thread to go on.
template <typename T, typename... Args>
std::shared_ptr<T> MakeSharedOn(std::shared_ptr<TaskRunner> runner,
                                Args&&... args) {
  return {new T(std::forward<Args>(args)...),
          [runner = std::move(runner)](T* object) {
            runner->PostTask(internal::Deletion<T>(object, runner));
          }};
}

}  // namespace base

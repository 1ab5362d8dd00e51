// What a worker thread's environment frees when it ends. The engine runs no
// weak callbacks when it disposes of an isolate, which it does when the
// worker's environment ends, so native objects that wait for one would be
// lost. The isolate of the process's own loop is never disposed of.

#pragma once

#include <v8.h>

#include <unordered_map>

namespace fenk::internal {

class WorkerCleanup {
 public:
  using Free = void (*)(void* entry);

  // Null but in a worker thread's environment.
  static WorkerCleanup* ForCurrentThread(v8::Isolate* isolate);

  // `free(entry)` runs when the environment ends, unless `entry` was removed.
  void Add(void* entry, Free free) { entries_.emplace(entry, free); }
  void Remove(void* entry) { entries_.erase(entry); }

 private:
  explicit WorkerCleanup(WorkerCleanup** slot) : slot_(slot) {}

  static void FreeAll(void* data);

  WorkerCleanup** const slot_;
  std::unordered_map<void*, Free> entries_;
};

}  // namespace fenk::internal

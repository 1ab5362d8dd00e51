// The well-known threads of the main process. All but the UI thread start when
// they are first asked for, and any thread may ask.

#pragma once

#include <memory>

#include "platform/base/task_runner.h"

namespace base {

// The main thread: all script, all widgets, all pages.
std::shared_ptr<TaskRunner> UiThread();
void SetUiThread(std::shared_ptr<TaskRunner> runner);

// Network jobs. Nothing may block here.
std::shared_ptr<TaskRunner> IoThread();

// Blocking file work that must happen in order and finish before the exit.
std::shared_ptr<TaskRunner> FileThread();

// Blocking work in no particular order, which the exit does not wait for. It
// runs tasks without delay, and has no current runner.
std::shared_ptr<TaskRunner> WorkerPool();

// Lets the IO and FILE threads finish what is due, then joins them.
void StopBrowserThreads();

}  // namespace base

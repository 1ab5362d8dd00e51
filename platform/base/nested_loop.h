// Keeps the main thread's events flowing while a call blocks, as for a dialog.
// Non-nestable tasks, libuv's steps among them, wait until it has ended. It
// also works before the message loop exists.

#pragma once

namespace base {

class NestedLoop {
 public:
  // Returns once Quit has been called, which may have happened already.
  void Run();
  void Quit();

 private:
  bool quit_ = false;
};

}  // namespace base

// Passes a lambda to an asynchronous function in the style of GIO:
//
//   CallAsync(g_file_read_async, file, G_PRIORITY_DEFAULT, nullptr)(
//       [](GAsyncResult* result) { ... });
//
// The lambda runs once, possibly after its owner is gone.

#pragma once

#include <gio/gio.h>

#include <memory>

namespace base {

template <typename Function, typename... Args>
[[nodiscard]] auto CallAsync(Function function, Args... args) {
  return [=]<typename Done>(Done done) {
    function(
        args...,
        [](GObject*, GAsyncResult* result, gpointer data) {
          (*std::unique_ptr<Done>(static_cast<Done*>(data)))(result);
        },
        new Done(std::move(done)));
  };
}

}  // namespace base

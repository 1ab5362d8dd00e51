/*
 * Runs a callback from a GLib source attached to the constructing thread's default context. The
 * destructor looks the source up by its id in the current thread's default context, so a watcher
 * must be destroyed on the thread, and under the context, that created it.
 */
#include "platform/base/fd_watcher.h"

#include <glib-unix.h>

#include "platform/base/glib_ptr.h"

namespace base {
namespace {

gboolean OnReady(int fd, GIOCondition, gpointer callback) {
  (*static_cast<Closure*>(callback))();
  // Keeps the source attached for the next time.
  return G_SOURCE_CONTINUE;
}

}  // namespace

FdWatcher::FdWatcher(int fd, Condition condition, Closure callback) {
  const CPtr<GSource, g_source_unref> source(g_unix_fd_source_new(
      fd, condition == Condition::kReadable ? G_IO_IN : G_IO_OUT));
  // The source owns the callback, and keeps it until a running call returns.
  g_source_set_callback(
      source.get(), G_SOURCE_FUNC(OnReady), new Closure(std::move(callback)),
      [](gpointer callback) { delete static_cast<Closure*>(callback); });
  source_id_ =
      g_source_attach(source.get(), g_main_context_get_thread_default());
}

FdWatcher::~FdWatcher() {
  g_source_destroy(g_main_context_find_source_by_id(
      g_main_context_get_thread_default(), source_id_));
}

}  // namespace base

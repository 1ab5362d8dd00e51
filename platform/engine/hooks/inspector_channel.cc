#include "platform/engine/hooks/inspector_channel.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gio/gio.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/base/glib_ptr.h"

namespace engine::hooks {
namespace {

// Empty in web processes.
std::string g_address;
std::function<void(base::ScopedFd)> g_connected;
// In a web process, until WebKit connects.
base::ScopedFd g_inherited;

template <typename Function>
Function* Next(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void ServeInspector(const std::string& address,
                    std::function<void(base::ScopedFd)> connected) {
  g_address = address;
  g_connected = std::move(connected);
  // WebKit reads it as it makes its first view.
  g_setenv(kInspectorServerVariable, address.c_str(), TRUE);
}

void KeepInspectorAddressToWebProcesses() {
  g_unsetenv(kInspectorServerVariable);
}

const std::string& GetInspectorAddress() { return g_address; }

void ConnectInspectorTarget(base::ScopedFd fd) {
  if (g_connected) g_connected(std::move(fd));
}

void UseInspectorSocket(base::ScopedFd fd) {
  fcntl(fd.get(), F_SETFD, FD_CLOEXEC);
  g_inherited = std::move(fd);
}

}  // namespace engine::hooks

using engine::hooks::g_address;
using engine::hooks::g_inherited;

// WebKit starts its own inspector server on the address, in this process, and
// then connects to it, as each web process does. The dynamic linker prefers
// our library's definitions of these two GIO functions: the first lets that
// server listen on nothing, the second gives WebKit one end of a socket pair
// whose other end is ours. Nothing listens on the address.
extern "C" [[gnu::visibility("default")]] gboolean
g_socket_listener_add_address(GSocketListener* listener,
                              GSocketAddress* address, GSocketType type,
                              GSocketProtocol protocol, GObject* source,
                              GSocketAddress** effective, GError** error) {
  static const auto next =
      engine::hooks::Next<decltype(g_socket_listener_add_address)>(
          "g_socket_listener_add_address");
  if (!g_address.empty() && G_IS_INET_SOCKET_ADDRESS(address)) {
    const base::GCharPtr text(
        g_socket_connectable_to_string(G_SOCKET_CONNECTABLE(address)));
    if (text && text.get() == g_address) {
      if (effective) *effective = G_SOCKET_ADDRESS(g_object_ref(address));
      return TRUE;
    }
  }
  return next(listener, address, type, protocol, source, effective, error);
}

extern "C" [[gnu::visibility("default")]] void
g_socket_client_connect_to_host_async(GSocketClient* client,
                                      const char* host_and_port,
                                      guint16 default_port,
                                      GCancellable* cancellable,
                                      GAsyncReadyCallback callback,
                                      gpointer user_data) {
  static const auto next =
      engine::hooks::Next<decltype(g_socket_client_connect_to_host_async)>(
          "g_socket_client_connect_to_host_async");
  const char* const server = g_getenv(engine::hooks::kInspectorServerVariable);
  const bool inspector =
      host_and_port &&
      (host_and_port == g_address ||
       (g_address.empty() && server && !strcmp(server, host_and_port)));
  if (!inspector) {
    return next(client, host_and_port, default_port, cancellable, callback,
                user_data);
  }
  const base::GObjectPtr<GTask> task(
      g_task_new(client, cancellable, callback, user_data));
  int ends[2] = {-1, -1};
  if (!g_address.empty()) {
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
      return g_task_return_new_error(task.get(), G_IO_ERROR, G_IO_ERROR_FAILED,
                                     "No socket pair for the inspector");
    }
    engine::hooks::g_connected(base::ScopedFd(ends[0]));
  } else if (g_inherited.is_valid()) {
    ends[1] = g_inherited.release();
  } else {
    return g_task_return_new_error(task.get(), G_IO_ERROR, G_IO_ERROR_FAILED,
                                   "The inspector's socket is taken");
  }
  const base::GObjectPtr<GSocket> socket(
      g_socket_new_from_fd(ends[1], nullptr));
  if (!socket) {
    close(ends[1]);
    return g_task_return_new_error(task.get(), G_IO_ERROR, G_IO_ERROR_FAILED,
                                   "No socket for the inspector");
  }
  g_task_return_pointer(
      task.get(), g_socket_connection_factory_create_connection(socket.get()),
      g_object_unref);
}

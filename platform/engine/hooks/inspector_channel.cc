#include "platform/engine/hooks/inspector_channel.h"

#include <dlfcn.h>
#include <gio/gio.h>
#include <sys/socket.h>

#include "platform/base/glib_ptr.h"

namespace engine::hooks {
namespace {

// Empty in web processes, which connect to the address for real.
std::string g_address;
std::function<void(base::ScopedFd)> g_connected;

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

}  // namespace engine::hooks

using engine::hooks::g_address;

// WebKit starts its own inspector server on the address, in this process, and
// then connects to it. The dynamic linker prefers our library's definitions
// of these two GIO functions: the first lets that server listen on nothing, the
// second gives WebKit one end of a socket pair whose other end is ours.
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
  if (g_address.empty() || !host_and_port || host_and_port != g_address) {
    return next(client, host_and_port, default_port, cancellable, callback,
                user_data);
  }
  const base::GObjectPtr<GTask> task(
      g_task_new(client, cancellable, callback, user_data));
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    return g_task_return_new_error(task.get(), G_IO_ERROR, G_IO_ERROR_FAILED,
                                   "No socket pair for the inspector");
  }
  engine::hooks::g_connected(base::ScopedFd(ends[0]));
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

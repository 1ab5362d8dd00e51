#include "platform/engine/devtools_http_server.h"

#include <libsoup/soup.h>

#include <cstring>
#include <utility>

#include "platform/base/glib_ptr.h"

namespace engine {

class DevToolsHttpServer::Impl {
 public:
  // The server exists from here on but takes no requests until Listen. The owner is kept so that
  // Listen can write its port.
  Impl(DevToolsHttpServer& owner, Delegate& delegate)
      : owner_(owner),
        delegate_(delegate),
        server_(soup_server_new(nullptr, nullptr)) {}

  ~Impl() {
    soup_server_disconnect(server_.get());
    // Each client hears that it is closed, and none hears more.
    for (auto& [id, connection] : std::exchange(connections_, {})) {
      // Disconnected before the close, so that closing cannot come back through OnClosed and
      // report the same id twice.
      g_signal_handlers_disconnect_by_data(connection.get(), this);
      if (soup_websocket_connection_get_state(connection.get()) ==
          SOUP_WEBSOCKET_STATE_OPEN)
        soup_websocket_connection_close(
            connection.get(), SOUP_WEBSOCKET_CLOSE_GOING_AWAY, nullptr);
      // The map is already empty here, so a Send or Close that the delegate makes from this call
      // finds no entry and returns.
      delegate_.OnClosed(id);
    }
  }

  bool Listen(int port, std::string* error) {
    const base::GObjectPtr<GSocketAddress> address(
        g_inet_socket_address_new_from_string("127.0.0.1", port));
    base::CPtr<GError, g_error_free> failure;
    if (!soup_server_listen(server_.get(), address.get(),
                            SoupServerListenOptions(0),
                            base::OutPtr(failure))) {
      // The caller may pass no string, and a fixed text stands in if libsoup gave no error object.
      if (error) *error = failure ? failure->message : "cannot listen";
      return false;
    }
    // Reads back the port really bound. With port 0, if the system picks 43127, port_ becomes
    // 43127 and IsOwnAuthority then accepts "localhost:43127".
    GSList* const listeners = soup_server_get_listeners(server_.get());
    if (listeners) {
      const base::GObjectPtr<GSocketAddress> local(
          g_socket_get_local_address(G_SOCKET(listeners->data), nullptr));
      if (local)
        owner_.port_ =
            g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(local.get()));
    }
    // Only the list is ours to free; the sockets in it belong to the server.
    g_slist_free(listeners);
    // Before a handler runs, and before a client is upgraded.
    for (const char* path : {"/", "/json", "/devtools"}) {
      // libsoup picks one handler entry by the longest matching path, so each path needs its own
      // early handler: the one at "/" does not run for "/json/list".
      soup_server_add_early_handler(server_.get(), path, &Impl::Check, this,
                                    nullptr);
    }
    soup_server_add_handler(server_.get(), "/", &Impl::ServePage, this,
                            nullptr);
    soup_server_add_handler(server_.get(), "/json", &Impl::ServeJson, this,
                            nullptr);
    // The two nulls leave origin and subprotocol unchecked by libsoup; the origin is tested by
    // IsForeign instead.
    soup_server_add_websocket_handler(server_.get(), "/devtools", nullptr,
                                      nullptr, &Impl::Accept, this, nullptr);
    return true;
  }

  // Text for an id that is unknown, or whose socket is already closing, is dropped silently.
  void Send(int id, const std::string& text) {
    const auto entry = connections_.find(id);
    if (entry == connections_.end() ||
        soup_websocket_connection_get_state(entry->second.get()) !=
            SOUP_WEBSOCKET_STATE_OPEN)
      return;
    // The protocol's text is JSON, which is UTF-8 by then.
    const base::CPtr<GBytes, g_bytes_unref> bytes(
        g_bytes_new(text.data(), text.size()));
    soup_websocket_connection_send_message(
        entry->second.get(), SOUP_WEBSOCKET_DATA_TEXT, bytes.get());
  }

  // Unlike a close by the client, this one is not reported: the handlers are disconnected first,
  // so the delegate gets no OnClosed for it. An unknown id does nothing.
  void Close(int id) {
    const auto entry = connections_.find(id);
    if (entry == connections_.end()) return;
    // Taken out of the map before the entry is erased, so that the connection outlives the calls
    // below.
    const base::GObjectPtr<SoupWebsocketConnection> connection =
        std::move(entry->second);
    connections_.erase(entry);
    g_signal_handlers_disconnect_by_data(connection.get(), this);
    if (soup_websocket_connection_get_state(connection.get()) ==
        SOUP_WEBSOCKET_STATE_OPEN)
      soup_websocket_connection_close(connection.get(),
                                      SOUP_WEBSOCKET_CLOSE_NORMAL, nullptr);
  }

 private:
  // Only the server's own address may be named: a page elsewhere could send
  // its requests here, or have a name of its own resolve to this address.
  bool IsOwnAuthority(const char* authority) const {
    // The whole text must match, port included. With port 9222, "localhost:9222" passes, while
    // "localhost" and "localhost:92220" do not. A missing header, given as null, fails too.
    const std::string port = ":" + std::to_string(owner_.port_);
    return authority &&
           (authority == "127.0.0.1" + port || authority == "localhost" + port);
  }

  static void Check(SoupServer*, SoupServerMessage* message, const char* path,
                    GHashTable*, gpointer data) {
    auto* const self = static_cast<Impl*>(data);
    if (self->IsForeign(message)) {
      // A status set in an early handler makes libsoup skip the normal handler and the upgrade.
      soup_server_message_set_status(message, SOUP_STATUS_FORBIDDEN, nullptr);
      return;
    }
    if (!g_str_has_prefix(path, "/devtools/")) return;
    // Under the sockets' path lie the front end's files too, which are asked
    // for without an upgrade.
    if (!soup_message_headers_header_contains(
            soup_server_message_get_request_headers(message), "Upgrade",
            "websocket")) {
      // Passes on the rest of the path: "/devtools/a/b.js" becomes "a/b.js". ServeFrontend sets a
      // status on every route, so the request ends here.
      return self->ServeFrontend(message, path + strlen("/devtools/"));
    }
    // A target that is gone, or held by a client whose close has not been
    // seen yet, is refused before the upgrade rather than closed after it,
    // which a client could take for a connection.
    if (!self->delegate_.CanConnect(path))
      soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND,
                                     "No such target");
  }

  // Whether a GET came from here; if not, it has its answer.
  bool AcceptGet(SoupServerMessage* message) const {
    if (IsForeign(message)) {
      soup_server_message_set_status(message, SOUP_STATUS_FORBIDDEN, nullptr);
      return false;
    }
    // Comparing pointers is enough, as libsoup interns method names. HEAD is refused along with
    // the rest.
    if (soup_server_message_get_method(message) != SOUP_METHOD_GET) {
      soup_server_message_set_status(message, SOUP_STATUS_METHOD_NOT_ALLOWED,
                                     nullptr);
      return false;
    }
    return true;
  }

  static void Answer(SoupServerMessage* message, const std::string& mime_type,
                     const std::string& data) {
    soup_server_message_set_status(message, SOUP_STATUS_OK, nullptr);
    // Copied, because the callers' strings are gone before libsoup writes the response.
    soup_server_message_set_response(
        message, mime_type.c_str(), SOUP_MEMORY_COPY, data.data(), data.size());
  }

  void ServeFrontend(SoupServerMessage* message, const char* path) {
    if (!AcceptGet(message)) return;
    const auto resource = delegate_.GetFrontendResource(path);
    if (!resource) {
      soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
      return;
    }
    Answer(message, resource->mime_type, resource->data);
  }

  // Any path that no other handler takes.
  static void ServePage(SoupServer*, SoupServerMessage* message,
                        const char* path, GHashTable*, gpointer data) {
    auto* const self = static_cast<Impl*>(data);
    if (!self->AcceptGet(message)) return;
    if (!g_str_equal(path, "/")) {
      soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
      return;
    }
    Answer(message, "text/html; charset=UTF-8",
           self->delegate_.GetDiscoveryPage());
  }

  bool IsForeign(SoupServerMessage* message) const {
    const Impl* const self = this;
    SoupMessageHeaders* const headers =
        soup_server_message_get_request_headers(message);
    const char* const host = soup_message_headers_get_one(headers, "Host");
    const char* const origin = soup_message_headers_get_one(headers, "Origin");
    const auto own_origin = [&] {
      for (const char* scheme : {"http://", "ws://"}) {
        if (g_str_has_prefix(origin, scheme) &&
            self->IsOwnAuthority(origin + strlen(scheme)))
          return true;
      }
      return false;
    };
    return !self->IsOwnAuthority(host) || (origin && !own_origin());
  }

  static void ServeJson(SoupServer*, SoupServerMessage* message,
                        const char* path, GHashTable*, gpointer data) {
    auto* const self = static_cast<Impl*>(data);
    if (!self->AcceptGet(message)) return;
    // The path goes over whole, with its "/json" prefix.
    const auto json = self->delegate_.GetJson(path);
    if (!json) {
      soup_server_message_set_status(message, SOUP_STATUS_NOT_FOUND, nullptr);
      return;
    }
    Answer(message, "application/json; charset=UTF-8", *json);
  }

  static void Accept(SoupServer*, SoupServerMessage* message, const char* path,
                     SoupWebsocketConnection* connection, gpointer data) {
    auto* const self = static_cast<Impl*>(data);
    // The first id is 1. A refused client uses up a number too, so an old id never comes to mean a
    // later client.
    const int id = ++self->last_id_;
    // The delegate is asked before the connection enters the map, so a Send to this id from within
    // OnConnect is dropped. A refused client has no signal handlers, hence no OnClosed follows.
    if (self->IsForeign(message) || !self->delegate_.OnConnect(id, path)) {
      soup_websocket_connection_close(
          connection, SOUP_WEBSOCKET_CLOSE_POLICY_VIOLATION, "No such target");
      return;
    }
    // Takes a reference of its own, which keeps the connection alive after this callback returns.
    self->connections_[id].reset(
        SOUP_WEBSOCKET_CONNECTION(g_object_ref(connection)));
    // The signal handlers receive only the connection and self, so the id travels on the object.
    // It is set before they are connected.
    g_object_set_data(G_OBJECT(connection), "vantorin-connection",
                      GINT_TO_POINTER(id));
    // A client may send more than a page would.
    soup_websocket_connection_set_max_incoming_payload_size(connection,
                                                            256u << 20);
    g_signal_connect(connection, "message", G_CALLBACK(&Impl::OnMessage), self);
    g_signal_connect(connection, "closed", G_CALLBACK(&Impl::OnClosed), self);
  }

  static int IdOf(SoupWebsocketConnection* connection) {
    return GPOINTER_TO_INT(
        g_object_get_data(G_OBJECT(connection), "vantorin-connection"));
  }

  static void OnMessage(SoupWebsocketConnection* connection, int type,
                        GBytes* message, Impl* self) {
    gsize size = 0;
    const auto* bytes =
        static_cast<const char*>(g_bytes_get_data(message, &size));
    // The length is passed along, so zero bytes within a message survive.
    self->delegate_.OnMessage(IdOf(connection), std::string(bytes, size));
  }

  static void OnClosed(SoupWebsocketConnection* connection, Impl* self) {
    const int id = IdOf(connection);
    // Kept until the signal has returned.
    const base::GObjectPtr<SoupWebsocketConnection> alive(
        SOUP_WEBSOCKET_CONNECTION(g_object_ref(connection)));
    // Erasing first means that the delegate, told last, can no longer send to this id. Nothing
    // here uses self after that call.
    if (!self->connections_.erase(id)) return;
    g_signal_handlers_disconnect_by_data(connection, self);
    self->delegate_.OnClosed(id);
  }

  DevToolsHttpServer& owner_;
  Delegate& delegate_;
  const base::GObjectPtr<SoupServer> server_;
  int last_id_ = 0;
  std::map<int, base::GObjectPtr<SoupWebsocketConnection>> connections_;
};

std::unique_ptr<DevToolsHttpServer> DevToolsHttpServer::Create(
    int port, Delegate& delegate, std::string* error) {
  std::unique_ptr<DevToolsHttpServer> server(new DevToolsHttpServer());
  // Impl keeps a reference to the server object, which stays at one address because it is on the
  // heap.
  server->impl_ = std::make_unique<Impl>(*server, delegate);
  if (!server->impl_->Listen(port, error)) return nullptr;
  return server;
}

// Defined here because destroying impl_ needs the complete Impl.
DevToolsHttpServer::~DevToolsHttpServer() = default;

void DevToolsHttpServer::Send(int connection, const std::string& text) {
  impl_->Send(connection, text);
}

void DevToolsHttpServer::Close(int connection) { impl_->Close(connection); }

}  // namespace engine

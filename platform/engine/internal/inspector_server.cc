/*
 * Speaks WebKit's inspector protocol over sockets and routes messages between targets and
 * sessions. Each descriptor that the hook hands over becomes a Channel, which asks for the target
 * list, cuts what it reads into frames and passes their contents to the server. The server finds
 * the session by channel and target number; messages to a target go back through the same
 * channel's outbox. Session callbacks may call the server again, so it updates its own maps before
 * it runs the closing ones.
 */
#include "platform/engine/internal/inspector_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>

#include <cstring>

#include "platform/base/fd_watcher.h"
#include "platform/base/logging.h"
#include "platform/base/task_runner.h"
#include "platform/engine/hooks/inspector_channel.h"

namespace engine {
namespace {

// Where a view keeps its number.
constexpr char kTargetKey[] = "vantorin-inspector-target";

// A frame is the size of its body (4 bytes, big-endian), flags (1: the body is
// little-endian), then the body: a message name, a NUL, and GVariant data.
constexpr size_t kHeaderSize = 5;
// WebKit cuts nothing; a page's whole document can travel in one message.
constexpr uint32_t kMaxBodySize = 256u << 20;

// Set once Start has succeeded, and then kept for the life of the process.
InspectorServer* g_server = nullptr;

}  // namespace

class InspectorServer::Channel {
 public:
  Channel(InspectorServer& server, uint64_t id, base::ScopedFd fd)
      : server_(server), id_(id), fd_(std::move(fd)) {
    // Must come before the first Send, since Flush writes until the socket would block.
    fcntl(fd_.get(), F_SETFL, fcntl(fd_.get(), F_GETFL) | O_NONBLOCK);
    reader_.emplace(fd_.get(), base::FdWatcher::Condition::kReadable,
                    [this] { OnReadable(); });
    Send("GetTargetList", nullptr);
  }

  uint64_t id() const { return id_; }
  const std::map<uint64_t, Target>& targets() const { return targets_; }

  // Takes the floating reference of `arguments`.
  void Send(const char* name, GVariant* arguments) {
    // The count takes in the NUL that ends the name. "GetTargetList" without arguments is a body
    // of 14 bytes, so the frame is 19 bytes long and begins with 0, 0, 0, 14.
    std::string body(name, strlen(name) + 1);
    if (arguments) {
      GVariant* const owned = g_variant_ref_sink(arguments);
      body.append(static_cast<const char*>(g_variant_get_data(owned)),
                  g_variant_get_size(owned));
      g_variant_unref(owned);
    }
    const uint32_t size = htonl(body.size());
    outbox_.append(reinterpret_cast<const char*>(&size), 4);
    outbox_ += G_BYTE_ORDER == G_LITTLE_ENDIAN ? '\1' : '\0';
    outbox_ += body;
    Flush();
  }

 private:
  // The reader shares this thread, so nothing may block.
  void Flush() {
    // Sends what the socket takes now and keeps the rest: if 60 of 100 bytes go out, 40 stay at
    // the front for the next try. MSG_NOSIGNAL turns a vanished peer into an error here, where
    // SIGPIPE could end the process.
    while (!outbox_.empty()) {
      const ssize_t sent =
          send(fd_.get(), outbox_.data(), outbox_.size(), MSG_NOSIGNAL);
      if (sent < 0 && (errno == EAGAIN || errno == EINTR)) break;
      if (sent <= 0) return Close();
      outbox_.erase(0, sent);
    }
    // The watcher exists only while bytes are waiting. A socket is writable most of the time, so a
    // permanent one would keep firing with nothing to send.
    if (outbox_.empty()) {
      writer_.reset();
    } else if (!writer_) {
      writer_.emplace(fd_.get(), base::FdWatcher::Condition::kWritable,
                      [this] { Flush(); });
    }
  }

  void OnReadable() {
    char buffer[65536];
    const ssize_t count = read(fd_.get(), buffer, sizeof buffer);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
    // Zero means that the other end has closed.
    if (count <= 0) return Close();
    inbox_.append(buffer, count);
    // One read may bring several frames or part of one. With a body size of 14 and 12 bytes
    // buffered, the loop returns and leaves them for the next read to complete.
    while (inbox_.size() >= kHeaderSize) {
      uint32_t size;
      memcpy(&size, inbox_.data(), 4);
      size = ntohl(size);
      // Checked before waiting for the body, so an oversized length closes the channel instead of
      // filling the inbox.
      if (size > kMaxBodySize) return Close();
      if (inbox_.size() < kHeaderSize + size) return;
      const bool little_endian = inbox_[4] & 1;
      const std::string body = inbox_.substr(kHeaderSize, size);
      inbox_.erase(0, kHeaderSize + size);
      const size_t end = body.find('\0');
      if (end == std::string::npos) return Close();
      // The handler may close this channel.
      if (!Handle(body.substr(0, end), body.substr(end + 1), little_endian))
        return;
    }
  }

  // False once the channel is closed.
  bool Handle(const std::string& name, const std::string& data,
              bool little_endian) {
    // The value owns a copy of the bytes, released by g_free. FALSE has GLib check them on access,
    // so malformed data reads as default values. Swapping yields a new reference, so the old one
    // is dropped.
    const auto parse = [&](const char* type) {
      GVariant* value = g_variant_ref_sink(g_variant_new_from_data(
          G_VARIANT_TYPE(type), g_memdup2(data.data(), data.size()),
          data.size(), FALSE, g_free, nullptr));
      if (little_endian != (G_BYTE_ORDER == G_LITTLE_ENDIAN)) {
        GVariant* const swapped = g_variant_byteswap(value);
        g_variant_unref(value);
        value = swapped;
      }
      return base::CPtr<GVariant, g_variant_unref>(value);
    };
    if (name == "SetTargetList") {
      const auto message = parse("(a(tsssb)b)");
      GVariantIter* iter = nullptr;
      g_variant_get(message.get(), "(a(tsssb)b)", &iter, nullptr);
      const base::CPtr<GVariantIter, g_variant_iter_free> list(iter);
      std::map<uint64_t, Target> targets;
      guint64 id;
      const char *type, *title, *url;
      // The & in the format borrows the strings from the message, which must outlive the loop;
      // Target copies them. The title and the last flag are skipped.
      while (g_variant_iter_next(list.get(), "(t&s&s&sb)", &id, &type, &title,
                                 &url, nullptr)) {
        targets[id] = {{id_, id}, type, url};
      }
      // Each list replaces the one before it whole. It is stored before the server is told, so
      // callbacks that look up targets see the new state.
      targets_ = targets;
      server_.OnTargetList(*this, targets);
    } else if (name == "SendMessageToFrontend") {
      const auto message = parse("(ts)");
      guint64 id;
      const char* text;
      g_variant_get(message.get(), "(t&s)", &id, &text);
      server_.OnMessage(*this, id, text);
    }
    return !closed_;
  }

  // Stops both watchers and leaves the server's list. The server posts the deletion, so callers up
  // the stack can still read closed_ afterwards.
  void Close() {
    closed_ = true;
    reader_.reset();
    writer_.reset();
    server_.OnChannelClosed(*this);  // Destroys this.
  }

  InspectorServer& server_;
  const uint64_t id_;
  const base::ScopedFd fd_;
  std::string inbox_;
  std::string outbox_;
  std::map<uint64_t, Target> targets_;
  // Declared after fd_, so the watchers are destroyed before the descriptor closes.
  std::optional<base::FdWatcher> reader_;
  std::optional<base::FdWatcher> writer_;
  bool closed_ = false;

 public:
  void Setup(uint64_t target) { Send("Setup", g_variant_new("(t)", target)); }
  void SendTo(uint64_t target, const std::string& message) {
    Send("SendMessageToTarget", g_variant_new("(ts)", target, message.c_str()));
  }
  // Ends the session with one target and leaves the channel open, unlike Close without arguments.
  void Close(uint64_t target) {
    Send("FrontendDidClose", g_variant_new("(t)", target));
  }
};

InspectorServer* InspectorServer::Start() {
  if (g_server) return g_server;
  auto* server = new InspectorServer();
  if (!server->Listen()) {
    delete server;
    return nullptr;
  }
  // Published only after Listen succeeds, so a failed start leaves Get returning null and a later
  // call tries again.
  return g_server = server;
}

InspectorServer* InspectorServer::Get() { return g_server; }

InspectorServer::InspectorServer() = default;
InspectorServer::~InspectorServer() = default;

bool InspectorServer::Listen() {
  // WebKit wants a TCP address. It gets a port that is bound but never
  // listens, so that no one else can listen there or connect: the web
  // processes, like WebKit's side of this one, reach us over socket pairs.
  sockaddr_in any_port = {.sin_family = AF_INET,
                          .sin_addr = {htonl(INADDR_LOOPBACK)}};
  // The port is left zero, so bind picks a free one and getsockname writes it back into any_port,
  // in network byte order.
  socklen_t size = sizeof any_port;
  reserved_port_.reset(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!reserved_port_.is_valid() ||
      bind(reserved_port_.get(), reinterpret_cast<sockaddr*>(&any_port),
           sizeof any_port) != 0 ||
      getsockname(reserved_port_.get(), reinterpret_cast<sockaddr*>(&any_port),
                  &size) != 0) {
    PLOG(ERROR) << "Cannot reserve an address for inspector targets";
    return false;
  }
  address_ = "127.0.0.1:" + std::to_string(ntohs(any_port.sin_port));
  hooks::ServeInspector(
      address_, [this](base::ScopedFd fd) { AddChannel(std::move(fd)); });
  return true;
}

InspectorServer::Channel& InspectorServer::AddChannel(base::ScopedFd fd) {
  // Numbers count up from 0 and are not reused, so a TargetId of a closed channel can't come to
  // mean a newer one.
  return *channels_.emplace_back(
      std::make_unique<Channel>(*this, next_channel_++, std::move(fd)));
}

void InspectorServer::NoteNewView(WebKitWebView* view) {
  // Counts from 1, since FindView takes 0 to mean that the view was never noted. A view made
  // without this call would shift the numbers of those after it away from WebKit's.
  const uint64_t target = ++views_made_;
  if (target == 1) hooks::KeepInspectorAddressToWebProcesses();
  g_object_set_data(G_OBJECT(view), kTargetKey, GSIZE_TO_POINTER(target));
  views_[target] = view;
  // views_ holds no reference, so the entry has to go when the view does. The callback can't
  // capture, so it gets the number in its pointer argument.
  g_object_weak_ref(
      G_OBJECT(view),
      [](gpointer target, GObject*) {
        if (g_server) g_server->views_.erase(GPOINTER_TO_SIZE(target));
      },
      GSIZE_TO_POINTER(target));
}

WebKitWebView* InspectorServer::FindTargetView(TargetId id) const {
  if (id.channel != 0) return nullptr;
  const auto view = views_.find(id.target);
  return view == views_.end() ? nullptr : view->second;
}

std::optional<InspectorServer::TargetId> InspectorServer::FindView(
    WebKitWebView* view) const {
  const gsize target =
      GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(view), kTargetKey));
  if (!target) return std::nullopt;
  return TargetId{0, target};
}

std::vector<InspectorServer::Target> InspectorServer::GetTargets() const {
  std::vector<Target> targets;
  for (const auto& channel : channels_) {
    for (const auto& [id, target] : channel->targets())
      targets.push_back(target);
  }
  return targets;
}

std::optional<InspectorServer::Target> InspectorServer::FindTarget(
    TargetId id) const {
  if (Channel* channel = FindChannel(id.channel)) {
    const auto found = channel->targets().find(id.target);
    if (found != channel->targets().end()) return found->second;
  }
  return std::nullopt;
}

void InspectorServer::Attach(TargetId id, Session session) {
  Channel* const channel = FindChannel(id.channel);
  // Without the channel, on_closed runs before Attach returns, so the caller must be ready for it
  // by then.
  if (!channel) {
    if (session.on_closed) session.on_closed();
    return;
  }
  // The target is told that its old frontend has gone before the new one is set up. The replaced
  // session's on_closed is not called.
  if (sessions_.contains(id)) channel->Close(id.target);
  sessions_[id] = std::move(session);
  channel->Setup(id.target);
}

void InspectorServer::Send(TargetId id, const std::string& message) {
  Channel* const channel = FindChannel(id.channel);
  if (channel && sessions_.contains(id)) channel->SendTo(id.target, message);
}

void InspectorServer::Detach(TargetId id) {
  // Tells the target only if there was a session, and does not call on_closed.
  if (!sessions_.erase(id)) return;
  if (Channel* channel = FindChannel(id.channel)) channel->Close(id.target);
}

void InspectorServer::OnTargetList(Channel& channel,
                                   const std::map<uint64_t, Target>& targets) {
  // Pages stay targets for as long as their views live, whatever they load.
  std::vector<TargetId> gone;
  for (const auto& [id, session] : sessions_) {
    if (id.channel == channel.id() && !targets.contains(id.target))
      gone.push_back(id);
  }
  // Callbacks may attach or detach, so the ids were gathered first. Extracting takes the session
  // out before its callback runs, and comes back empty if an earlier callback has detached it.
  for (const TargetId& id : gone) {
    auto node = sessions_.extract(id);
    if (!node.empty() && node.mapped().on_closed) node.mapped().on_closed();
  }
}

void InspectorServer::OnMessage(Channel& channel, uint64_t target,
                                const std::string& message) {
  const auto session = sessions_.find({channel.id(), target});
  // A copy: the receiver may detach.
  if (session != sessions_.end() && session->second.on_message)
    std::function(session->second.on_message)(message);
}

void InspectorServer::OnChannelClosed(Channel& channel) {
  const uint64_t id = channel.id();
  std::vector<std::function<void()>> closed;
  // The callbacks are set aside and run last, when neither the sessions nor the channel can be
  // found any more. One that attaches to this channel again is told at once that it is closed.
  std::erase_if(sessions_, [&](auto& entry) {
    if (entry.first.channel != id) return false;
    if (entry.second.on_closed) closed.push_back(entry.second.on_closed);
    return true;
  });
  for (auto each = channels_.begin(); each != channels_.end(); ++each) {
    if (each->get() != &channel) continue;
    // Later: the channel is still on the stack.
    base::TaskRunner::Current()->PostTask(
        [doomed = each->release()] { delete doomed; });
    channels_.erase(each);
    break;
  }
  for (auto& notify : closed) notify();
}

InspectorServer::Channel* InspectorServer::FindChannel(uint64_t id) const {
  for (const auto& channel : channels_) {
    if (channel->id() == id) return channel.get();
  }
  return nullptr;
}

}  // namespace engine

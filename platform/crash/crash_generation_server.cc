/*
 * Accepts crash clients over Unix sockets and writes a minidump when one reports a fault. An
 * accepted connection becomes a Client, keyed by its descriptor, whose watcher reads one message
 * per call: a hello sets the parameters and the upload choice, a fault asks for a dump, and a
 * closed or broken connection removes the client. The process to dump is the one the kernel names,
 * never one named in a message.
 */
#include "platform/crash/crash_generation_server.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

#include "platform/base/logging.h"
#include "platform/crash/internal/protocol.h"
#include "platform/crash/minidump_writer.h"

namespace crash {
namespace {

// A name that no other dump has, in the form of a random UUID.
std::string NewDumpName() {
  unsigned char bytes[16] = {};
  std::ifstream("/dev/urandom", std::ios::binary)
      .read(reinterpret_cast<char*>(bytes), sizeof bytes);
  // Marks the bytes as a version 4 UUID of the standard variant: 0xAB becomes 0x4B here, and 0xFF
  // becomes 0xBF in byte 8.
  bytes[6] = (bytes[6] & 0x0F) | 0x40;
  bytes[8] = (bytes[8] & 0x3F) | 0x80;
  std::string name;
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) name += '-';
    constexpr char kDigits[] = "0123456789abcdef";
    name += kDigits[bytes[i] >> 4];
    name += kDigits[bytes[i] & 15];
  }
  return name + ".dmp";
}

}  // namespace

struct CrashGenerationServer::Client {
  base::ScopedFd socket;
  ClientInfo info;
  bool has_said_hello = false;
  // Declared after the socket, so it is destroyed first and never watches a closed descriptor.
  std::unique_ptr<base::FdWatcher> watcher;
};

std::unique_ptr<CrashGenerationServer> CrashGenerationServer::Listen(
    const std::filesystem::path& socket,
    const std::filesystem::path& dump_directory, Delegate* delegate) {
  sockaddr_un address{.sun_family = AF_UNIX};
  // An equal size is refused too, since strcpy below also writes the terminating null.
  if (socket.native().size() >= sizeof address.sun_path) {
    LOG(ERROR) << "The crash service's socket path is too long: " << socket;
    return nullptr;
  }
  std::strcpy(address.sun_path, socket.c_str());
  // SOCK_SEQPACKET keeps message boundaries, so one recv yields one whole message and no framing
  // is needed.
  base::ScopedFd listener(
      ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  // Whoever calls this holds the lock that makes the path its own.
  unlink(socket.c_str());
  // The mode is narrowed before listen(), until which connections are refused, so nobody gets in
  // under the wider mode that bind() may leave.
  if (!listener.is_valid() ||
      bind(listener.get(), reinterpret_cast<sockaddr*>(&address),
           sizeof address) != 0 ||
      chmod(socket.c_str(), 0600) != 0 || listen(listener.get(), 16) != 0) {
    PLOG(ERROR) << "Cannot listen at " << socket;
    return nullptr;
  }
  return std::unique_ptr<CrashGenerationServer>(
      new CrashGenerationServer(std::move(listener), dump_directory, delegate));
}

std::unique_ptr<CrashGenerationServer> CrashGenerationServer::ServeConnection(
    base::ScopedFd connection, const std::filesystem::path& dump_directory,
    Delegate* delegate) {
  std::unique_ptr<CrashGenerationServer> server(
      new CrashGenerationServer({}, dump_directory, delegate));
  server->AddClient(std::move(connection));
  return server;
}

CrashGenerationServer::CrashGenerationServer(
    base::ScopedFd listener, std::filesystem::path dump_directory,
    Delegate* delegate)
    : listener_(std::move(listener)),
      dump_directory_(std::move(dump_directory)),
      delegate_(delegate) {
  if (listener_.is_valid()) {
    listener_watcher_ = std::make_unique<base::FdWatcher>(
        listener_.get(), base::FdWatcher::Condition::kReadable,
        [this] { Accept(); });
  }
}

// Defined here because destroying clients_ needs the complete Client type.
CrashGenerationServer::~CrashGenerationServer() = default;

void CrashGenerationServer::Accept() {
  base::ScopedFd connection(
      accept4(listener_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  if (connection.is_valid()) AddClient(std::move(connection));
}

void CrashGenerationServer::AddClient(base::ScopedFd connection) {
  // For a socketpair, the kernel reports the process that created the pair. A helper therefore
  // sees the crashed process here, not itself.
  ucred peer{};
  socklen_t length = sizeof peer;
  if (getsockopt(connection.get(), SOL_SOCKET, SO_PEERCRED, &peer, &length) !=
          0 ||
      peer.uid != getuid()) {
    LOG(ERROR) << "A crash client of another user was refused";
    return;
  }
  auto client = std::make_unique<Client>();
  client->info.pid = peer.pid;
  const int fd = connection.get();
  client->socket = std::move(connection);
  client->watcher = std::make_unique<base::FdWatcher>(
      fd, base::FdWatcher::Condition::kReadable,
      [this, fd] { OnClientReadable(fd); });
  clients_[fd] = std::move(client);
}

void CrashGenerationServer::OnClientReadable(int fd) {
  Client& client = *clients_.at(fd);
  std::string message(internal::kMaxMessageSize + 1, '\0');
  const ssize_t count = recv(fd, message.data(), message.size(), MSG_DONTWAIT);
  if (count < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (count <= 0) {
    // Taken out before erase() destroys the client. The delegate hears of an exit only if it has
    // heard of the connection.
    const ClientInfo info = std::move(client.info);
    const bool said_hello = client.has_said_hello;
    clients_.erase(fd);
    if (said_hello) delegate_->OnClientExited(info);
    return;
  }
  message.resize(count);
  if (message[0] == internal::kHello) {
    internal::Hello hello = internal::DecodeHello(message);
    client.info.parameters = std::move(hello.parameters);
    client.info.upload = hello.upload;
    // A repeated hello updates the parameters and the upload choice but is not announced again.
    if (!std::exchange(client.has_said_hello, true))
      delegate_->OnClientConnected(client.info);
  } else if (message[0] == internal::kFault &&
             message.size() == 1 + sizeof(Fault)) {
    // The exact size checked above is what lets HandleFault copy a Fault without checking again.
    // No earlier hello is required.
    HandleFault(client, std::string_view(message).substr(1));
  }
}

void CrashGenerationServer::HandleFault(Client& client,
                                        std::string_view message) {
  Fault fault;
  // Copied rather than cast, because the bytes start one past the message type and may be
  // misaligned for a Fault.
  std::memcpy(&fault, message.data(), sizeof fault);
  // Only a thread of the client's own process is believed.
  const auto task = std::filesystem::path("/proc") /
                    std::to_string(client.info.pid) / "task" /
                    std::to_string(fault.thread);
  std::error_code error;
  const std::filesystem::path dump = dump_directory_ / NewDumpName();
  const bool written = std::filesystem::exists(task, error) &&
                       WriteMinidump(client.info.pid, fault, dump);
  if (!written) LOG(ERROR) << "Cannot write a dump of " << client.info.pid;
  const char answer = written ? internal::kDone : internal::kFailed;
  // Sent after a failure too, as the crashed thread is blocked until it gets an answer, and before
  // the delegate runs, so that it need not wait for that. MSG_NOSIGNAL spares this process a
  // SIGPIPE if the client is already gone.
  send(client.socket.get(), &answer, 1, MSG_NOSIGNAL);
  if (written) delegate_->OnClientDumpRequest(client.info, dump);
}

}  // namespace crash

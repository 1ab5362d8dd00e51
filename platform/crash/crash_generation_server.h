// Writes the minidumps of crashed processes of this user, which reach it over
// a socket: those that connect to the one it listens on, or the one process
// that started it as a helper. It runs on the message loop of the thread that
// makes it, which a dump blocks while it is written.

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/fd_watcher.h"
#include "platform/base/scoped_fd.h"

namespace crash {

class CrashGenerationServer {
 public:
  struct ClientInfo {
    // As the kernel knows it, whatever the client says.
    pid_t pid = 0;
    // In the order in which the client sent them.
    std::vector<std::pair<std::string, std::string>> parameters;
    // Whether the client lets its dumps be uploaded.
    bool upload = false;
  };

  class Delegate {
   public:
    virtual void OnClientConnected(const ClientInfo& client) = 0;
    // The dump is written, and the client has gone on.
    virtual void OnClientDumpRequest(const ClientInfo& client,
                                     const std::filesystem::path& dump) = 0;
    virtual void OnClientExited(const ClientInfo& client) = 0;

   protected:
    virtual ~Delegate() = default;
  };

  // Listens at `socket`, a path of at most 107 bytes. Null, with the reason
  // logged, if it cannot.
  static std::unique_ptr<CrashGenerationServer> Listen(
      const std::filesystem::path& socket,
      const std::filesystem::path& dump_directory, Delegate* delegate);
  // Serves only the client at the other end of `connection`.
  static std::unique_ptr<CrashGenerationServer> ServeConnection(
      base::ScopedFd connection, const std::filesystem::path& dump_directory,
      Delegate* delegate);

  CrashGenerationServer(const CrashGenerationServer&) = delete;
  ~CrashGenerationServer();

 private:
  struct Client;

  CrashGenerationServer(base::ScopedFd listener,
                        std::filesystem::path dump_directory,
                        Delegate* delegate);

  void Accept();
  void AddClient(base::ScopedFd connection);
  void OnClientReadable(int fd);
  void HandleFault(Client& client, std::string_view message);

  const base::ScopedFd listener_;
  const std::filesystem::path dump_directory_;
  Delegate* const delegate_;
  std::unique_ptr<base::FdWatcher> listener_watcher_;
  std::map<int, std::unique_ptr<Client>> clients_;
};

}  // namespace crash

#include "platform/engine/hooks/spare_handover.h"

#include <dirent.h>
#include <linux/close_range.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/engine/content_main.h"
#include "platform/engine/hooks/spare_renderer.h"

namespace engine::hooks {
namespace {

// What one message may carry: the kernel's own limit on descriptors, and room
// for a large environment.
constexpr size_t kMaxDescriptors = 253;
// ReceiveHandover allocates this much, 1 MiB, and Send refuses more, so a payload that Send lets
// through fits the buffer whole.
constexpr size_t kMaxMessage = 1 << 20;

// The message: three counts, the descriptors' numbers, then the arguments, the
// environment's entries and the working folder, each ended by a zero byte.
struct Counts {
  // The three fields are copied raw, in the machine's own byte order, as both ends run on one
  // machine. Two arguments, one entry and one descriptor make 12 + 4 bytes, followed by 2 + 1 + 1
  // strings, the last being the folder.
  uint32_t arguments;
  uint32_t environment;
  uint32_t descriptors;
};

void AppendStrings(std::string& out, const std::vector<std::string>& strings) {
  for (const std::string& text : strings) out.append(text).push_back('\0');
}

// Takes `count` zero-ended strings from the front of `data`.
bool TakeStrings(std::string_view& data, uint32_t count,
                 std::vector<std::string>& out) {
  // A count larger than the data holds stops at the first missing zero byte, with the strings
  // found so far left in `out`.
  for (uint32_t i = 0; i < count; ++i) {
    const size_t end = data.find('\0');
    if (end == data.npos) return false;
    out.emplace_back(data.substr(0, end));
    data.remove_prefix(end + 1);
  }
  return true;
}

// Every descriptor that the stand-in was launched with.
std::vector<int> OpenDescriptors(int socket) {
  std::vector<int> descriptors;
  DIR* folder = opendir("/proc/self/fd");
  if (!folder) return descriptors;
  while (const dirent* entry = readdir(folder)) {
    char* end;
    const long number = std::strtol(entry->d_name, &end, 10);
    // Skips "." and "..", which are no numbers, the socket to the spare, and the descriptor that
    // reading this folder opened.
    if (*end || end == entry->d_name || number == socket ||
        number == dirfd(folder))
      continue;
    descriptors.push_back(static_cast<int>(number));
  }
  closedir(folder);
  return descriptors;
}

bool Send(int socket, const std::string& payload,
          const std::vector<int>& descriptors) {
  if (descriptors.size() > kMaxDescriptors || payload.size() > kMaxMessage)
    return false;
  iovec data = {const_cast<char*>(payload.data()), payload.size()};
  std::vector<char> control(CMSG_SPACE(sizeof(int) * descriptors.size()));
  msghdr message = {.msg_iov = &data, .msg_iovlen = 1};
  if (!descriptors.empty()) {
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int) * descriptors.size());
    std::memcpy(CMSG_DATA(header), descriptors.data(),
                sizeof(int) * descriptors.size());
  }
  ssize_t sent;
  do {
    sent = sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(payload.size());
}

char ReadAnswer(int socket) {
  char answer = kRefused;
  ssize_t read;
  do {
    read = recv(socket, &answer, 1, 0);
  } while (read < 0 && errno == EINTR);
  return read == 1 ? answer : kRefused;
}

}  // namespace

std::vector<LaunchedSpare> LaunchSpares(const std::string& executable,
                                        std::span<const SpareRole> roles) {
  std::vector<LaunchedSpare> spares;
  std::string program = executable;
  std::string spare =
      std::string("--") + kSpareSwitch + '=' + std::to_string(kSpareSocket);
  for (const SpareRole role : roles) {
    std::string type = std::string("--") + kProcessTypeSwitch + '=' +
                       (role == SpareRole::kRenderer ? kRendererProcessType
                                                     : kNetworkProcessType);
    char* const argv[] = {program.data(), type.data(), spare.data(), nullptr};
    int ends[2];
    // Close-on-exec keeps this pair out of the spares launched later: a copy of ends[0] there
    // would hide the main process's close from this spare. SOCK_SEQPACKET keeps message
    // boundaries, so one receive takes the whole handover.
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) break;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy that dup2 makes lacks close-on-exec, so it is the one descriptor of the pair that
    // survives into the spare, whose switch reads --spare=512.
    posix_spawn_file_actions_adddup2(&actions, ends[1], kSpareSocket);
    pid_t pid;
    const int error =
        posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    // posix_spawn returns its error instead of setting errno. The spares launched before a failure
    // are still returned.
    if (error != 0) {
      close(ends[0]);
      break;
    }
    spares.push_back({.role = role, .pid = pid, .socket = ends[0]});
  }
  return spares;
}

void EndSpares(const std::vector<LaunchedSpare>& spares) {
  for (const LaunchedSpare& spare : spares) {
    close(spare.socket);
    kill(spare.pid, SIGKILL);
    // Collects the killed child, so that no zombie stays behind.
    while (waitpid(spare.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

void CloseInheritedDescriptors() {
  // Closes 3 to 511, then 513 and up. TakeDescriptors later refuses a handover if a number that it
  // needs is still held by something else.
  close_range(STDERR_FILENO + 1, kSpareSocket - 1, 0);
  close_range(kSpareSocket + 1, ~0U, 0);
}

int RunStandIn(int socket, char** argv, char** environment) {
  Handover handover;
  const std::string own_switch = std::string("--") + kStandInSwitch + '=';
  for (char** argument = argv; *argument; ++argument) {
    if (!std::string_view(*argument).starts_with(own_switch))
      handover.argv.emplace_back(*argument);
  }
  for (char** entry = environment; *entry; ++entry)
    handover.environment.emplace_back(*entry);
  if (char* folder = getcwd(nullptr, 0)) {
    handover.working_folder = folder;
    std::free(folder);
  }
  const std::vector<int> descriptors = OpenDescriptors(socket);

  const Counts counts = {static_cast<uint32_t>(handover.argv.size()),
                         static_cast<uint32_t>(handover.environment.size()),
                         static_cast<uint32_t>(descriptors.size())};
  std::string payload(reinterpret_cast<const char*>(&counts), sizeof counts);
  payload.append(reinterpret_cast<const char*>(descriptors.data()),
                 sizeof(int) * descriptors.size());
  AppendStrings(payload, handover.argv);
  AppendStrings(payload, handover.environment);
  // A folder that getcwd could not name goes as an empty string: it keeps its place in the
  // message, and the spare then skips its chdir.
  AppendStrings(payload, {handover.working_folder});

  if (Send(socket, payload, descriptors) && ReadAnswer(socket) == kTaken) {
    // The spare holds the other end until it ends.
    for (char ignored;;) {
      const ssize_t read = recv(socket, &ignored, 1, 0);
      // A result of 0 means that the other end has closed. An interrupted call waits again;
      // another error counts as the end too.
      if (read == 0 || (read < 0 && errno != EINTR)) return EXIT_SUCCESS;
    }
  }
  // The fallback. execv passes on the current environment and the descriptors without
  // close-on-exec, so the new program starts as this one did, less the switch and the socket. It
  // returns only on failure.
  close(socket);
  std::vector<char*> own_argv;
  for (std::string& argument : handover.argv)
    own_argv.push_back(argument.data());
  own_argv.push_back(nullptr);
  execv("/proc/self/exe", own_argv.data());
  return 127;
}

std::optional<Handover> ReceiveHandover(int socket) {
  std::vector<char> buffer(kMaxMessage);
  std::vector<char> control(CMSG_SPACE(sizeof(int) * kMaxDescriptors));
  iovec data = {buffer.data(), buffer.size()};
  msghdr message = {.msg_iov = &data,
                    .msg_iovlen = 1,
                    .msg_control = control.data(),
                    .msg_controllen = control.size()};
  ssize_t size;
  do {
    // The descriptors arrive close-on-exec, so a program executed before TakeDescriptors has
    // placed them does not inherit them.
    size = recvmsg(socket, &message, MSG_CMSG_CLOEXEC);
  } while (size < 0 && errno == EINTR);

  std::vector<int> received;
  for (cmsghdr* header = CMSG_FIRSTHDR(&message); header;
       header = CMSG_NXTHDR(&message, header)) {
    if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
      continue;
    // The header's own length is not payload: on 64-bit Linux three descriptors give (28 - 16) / 4
    // = 3.
    const size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
    const int* descriptors = reinterpret_cast<const int*>(CMSG_DATA(header));
    received.insert(received.end(), descriptors, descriptors + count);
  }
  // The kernel has already opened the descriptors in this process, so every refusal after this
  // point has to close them.
  const auto refuse = [&received] {
    for (int descriptor : received) close(descriptor);
    return std::nullopt;
  };

  Counts counts;
  // A socket that the main process closed gives size 0 and ends here as well. Either truncation
  // flag means that bytes or descriptors were lost.
  if (size < static_cast<ssize_t>(sizeof counts) ||
      (message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)))
    return refuse();
  std::memcpy(&counts, buffer.data(), sizeof counts);
  std::string_view rest(buffer.data() + sizeof counts, size - sizeof counts);
  if (counts.descriptors != received.size() ||
      rest.size() < sizeof(int) * counts.descriptors)
    return refuse();

  Handover handover;
  for (uint32_t i = 0; i < counts.descriptors; ++i) {
    int number;
    std::memcpy(&number, rest.data() + sizeof(int) * i, sizeof number);
    handover.descriptors.emplace_back(received[i], number);
  }
  rest.remove_prefix(sizeof(int) * counts.descriptors);
  std::vector<std::string> folder;
  if (!TakeStrings(rest, counts.arguments, handover.argv) ||
      !TakeStrings(rest, counts.environment, handover.environment) ||
      !TakeStrings(rest, 1, folder) || handover.argv.empty())
    return refuse();
  handover.working_folder = std::move(folder.front());
  return handover;
}

}  // namespace engine::hooks

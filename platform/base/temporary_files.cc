#include "platform/base/temporary_files.h"

#include <fcntl.h>
#include <glib.h>
#include <spawn.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/glib_ptr.h"
#include "platform/base/scoped_fd.h"

namespace base {
namespace {

void RemoveTemporaryFiles() {
  const std::string& prefix = GetTemporaryFilePrefix();
  std::error_code error;
  for (std::filesystem::directory_iterator
           entry(std::filesystem::path(prefix).parent_path(), error),
       end;
       entry != end; entry.increment(error)) {
    if (entry->path().native().starts_with(prefix)) {
      unlink(entry->path().c_str());
    }
  }
}

// A process that is killed cannot clean up after itself. This leaves a shell
// waiting on a pipe that only the end of this process closes.
void StartJanitor(const std::string& prefix) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return;
  const ScopedFd read_end(ends[0]);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, read_end.get(), STDIN_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&files, STDOUT_FILENO);
  // Out of reach of the signals that are sent to our whole group.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);

  const char* const argv[] = {"sh", "-c", R"(read _; exec rm -f -- "$0"*)",
                              prefix.c_str(), nullptr};
  posix_spawn(nullptr, "/bin/sh", &files, &attributes,
              const_cast<char* const*>(argv), nullptr);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
}

std::string ClaimPrefix() {
  const GCharPtr unique(g_uuid_string_random());
  const GCharPtr folder(g_canonicalize_filename(g_get_tmp_dir(), nullptr));
  std::string prefix = std::filesystem::path(folder.get()) /
                       ("vantorin-" + std::string(unique.get()) + '-');
  StartJanitor(prefix);
  std::atexit(RemoveTemporaryFiles);
  std::at_quick_exit(RemoveTemporaryFiles);
  return prefix;
}

}  // namespace

const std::string& GetTemporaryFilePrefix() {
  // Never destroyed, because the exit handlers need it.
  static const auto& prefix = *new std::string(ClaimPrefix());
  return prefix;
}

}  // namespace base

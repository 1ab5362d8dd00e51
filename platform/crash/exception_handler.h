// Turns a fatal signal of this process into a minidump, written from outside:
// by the crash service, over its socket, or where there is none by a helper
// process of this executable that the handler starts. The handler is installed
// dormant when the process starts, before the script engines install their own
// handlers, which pass on what they do not handle, and is armed later. Any
// thread.

#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace crash {

class ExceptionHandler {
 public:
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  struct Options {
    // The crash service's socket, and how long to try to reach it.
    std::filesystem::path service_socket;
    std::chrono::milliseconds wait_for_service{1000};
    // Where a helper writes the dump without a service.
    std::filesystem::path fallback_directory;
    // Sent with every dump.
    Parameters parameters;
    // Whether the service may upload the dumps, or only keep them.
    bool upload = true;
    // After a dump, whether the signal goes on to the system; otherwise the
    // process just ends.
    bool pass_to_system = false;
  };

  // Once, early in the main thread.
  static void InstallDormant();
  // Arms the handler, or arms it again with new options. Answers whether the
  // service was reached.
  static bool Arm(const Options& options);

  // What a helper process finds on its command line: this switch names the
  // folder for the dump, and the crashed parent waits on kHelperSocketFd.
  static constexpr char kHelperSwitch[] = "crash-dump-helper";
};

}  // namespace crash

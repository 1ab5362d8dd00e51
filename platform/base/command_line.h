// A program with its switches ("--name", "--name=value") and arguments.
//
// The instance of the current process may be changed by the main script while
// other threads read it, so every operation takes a lock.

#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class CommandLine {
 public:
  // `argv` starts with the program.
  explicit CommandLine(std::vector<std::string> argv);

  // Init is called once, by the entry, before ForCurrentProcess.
  static void Init(std::vector<std::string> argv);
  static CommandLine& ForCurrentProcess();

  bool HasSwitch(std::string_view name) const;
  // The last value given; empty if the switch is absent or has no value.
  std::string GetSwitchValue(std::string_view name) const;

  void AppendSwitch(std::string_view name, std::string_view value = {});
  void AppendArgument(std::string_view argument);

  std::vector<std::string> argv() const;

 private:
  std::optional<std::string> FindSwitch(std::string_view name) const;

  mutable std::mutex mutex_;
  std::vector<std::string> argv_;
};

}  // namespace base

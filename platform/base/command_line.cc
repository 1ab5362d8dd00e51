/*
 * Keeps a command line as one flat list of strings and scans it for each switch query, so there is
 * no index to keep in step with changes. Both queries go through FindSwitch, which takes the lock
 * itself; the appenders hold it while they change the list.
 */
#include "platform/base/command_line.h"

#include <algorithm>

#include "platform/base/logging.h"

namespace base {
namespace {

// Starts a switch. On its own it ends the switches: the rest are arguments.
constexpr std::string_view kDashes = "--";

CommandLine* g_current_process = nullptr;

}  // namespace

CommandLine::CommandLine(std::vector<std::string> argv)
    : argv_(std::move(argv)) {}

void CommandLine::Init(std::vector<std::string> argv) {
  CHECK(!g_current_process);
  g_current_process = new CommandLine(std::move(argv));
}

CommandLine& CommandLine::ForCurrentProcess() {
  CHECK(g_current_process);
  return *g_current_process;
}

bool CommandLine::HasSwitch(std::string_view name) const {
  return FindSwitch(name).has_value();
}

std::string CommandLine::GetSwitchValue(std::string_view name) const {
  return FindSwitch(name).value_or("");
}

void CommandLine::AppendSwitch(std::string_view name, std::string_view value) {
  std::string text(name.starts_with(kDashes) ? "" : kDashes);
  text.append(name);
  if (!value.empty()) text.append("=").append(value);
  std::lock_guard lock(mutex_);
  // FindSwitch stops at a bare "--", so a switch added after it would never be found. Without one,
  // the search gives the end and this appends.
  argv_.insert(std::ranges::find(argv_, kDashes), std::move(text));
}

void CommandLine::AppendArgument(std::string_view argument) {
  std::lock_guard lock(mutex_);
  argv_.emplace_back(argument);
}

std::vector<std::string> CommandLine::argv() const {
  std::lock_guard lock(mutex_);
  return argv_;
}

std::optional<std::string> CommandLine::FindSwitch(
    std::string_view name) const {
  std::lock_guard lock(mutex_);
  std::optional<std::string> value;
  for (std::string_view text : argv_) {
    if (text == kDashes) break;
    if (!text.starts_with(kDashes)) continue;
    text.remove_prefix(kDashes.size());
    const size_t equals = text.find('=');
    // With no '=', the length is npos and the whole text is compared.
    if (text.substr(0, equals) != name) continue;
    // The scan goes on, so "--a=1 --a=2" gives "2".
    value = equals == text.npos ? "" : text.substr(equals + 1);
  }
  return value;
}

}  // namespace base

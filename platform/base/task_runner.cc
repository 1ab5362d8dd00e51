#include "platform/base/task_runner.h"

#include <utility>

#include "platform/base/trace_event.h"

namespace base {
namespace {

thread_local std::shared_ptr<TaskRunner> g_current;

// "ns::Class::Method" from "void ns::Class::Method(int)::<lambda()>".
std::string_view GetQualifiedName(std::string_view signature) {
  signature = signature.substr(0, signature.find('('));
  return signature.substr(signature.rfind(' ') + 1);
}

}  // namespace

void Task::Run() const {
  if (!TraceLog::IsEnabled(TraceCategory::kToplevel)) return closure();
  const TraceScope trace(TraceCategory::kToplevel,
                         GetQualifiedName(posted_from.function_name()));
  closure();
}

TaskRunner::CurrentScope::CurrentScope(std::shared_ptr<TaskRunner> runner)
    : previous_(std::exchange(g_current, std::move(runner))) {}

TaskRunner::CurrentScope::~CurrentScope() { g_current = std::move(previous_); }

const std::shared_ptr<TaskRunner>& TaskRunner::Current() { return g_current; }

}  // namespace base

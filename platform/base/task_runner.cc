#include "platform/base/task_runner.h"

#include <utility>

namespace base {
namespace {

thread_local std::shared_ptr<TaskRunner> g_current;

}  // namespace

TaskRunner::CurrentScope::CurrentScope(std::shared_ptr<TaskRunner> runner)
    : previous_(std::exchange(g_current, std::move(runner))) {}

TaskRunner::CurrentScope::~CurrentScope() { g_current = std::move(previous_); }

const std::shared_ptr<TaskRunner>& TaskRunner::Current() { return g_current; }

}  // namespace base

/*
 * Adds crash, hang, log and activateUvLoop to `process`, along with version entries, and runs
 * Node.js's queues on request. activateUvLoop notes the current context and wakes the default
 * libuv loop, whose callback then enters each noted context in turn. BindTo must come before any
 * such request, because the callback relies on the isolate stored there.
 */
#include "ulvo/common/api/ulvo_bindings.h"

#include <node.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <thread>
#include <utility>

#include "native_fenk/dictionary.h"
#include "native_fenk/locker.h"
#include "platform/base/logging.h"
#include "ulvo/common/ulvo_version.h"

namespace ulvo {
namespace {

// A real fault, which a crash handler sees as it would any other; the sanitized
// build must not catch it first.
__attribute__((no_sanitize("null"))) void Crash() {
  // Volatile on both the pointer and its target keeps the optimizer from dropping the store.
  volatile int* volatile nowhere = nullptr;
  *nowhere = 0;
}

void Hang() {
  for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

void Log(const std::string& message) {
  // Written by length, so embedded zero bytes survive, and no newline is added.
  std::fwrite(message.data(), 1, message.size(), stdout);
  std::fflush(stdout);
}

void FatalErrorCallback(const char* location, const char* message) {
  LOG(ERROR) << "Fatal error in V8: " << (location ? location : "") << ' '
             << message;
  Crash();
}

}  // namespace

UlvoBindings::UlvoBindings()
    : call_next_tick_async_(uv_async_init, uv_default_loop(), OnCallNextTick) {
  call_next_tick_async_->data = this;
  // A waiting handle must not keep the loop alive by itself, or the process could not run out of
  // work and exit.
  call_next_tick_async_.Unref();
}

void UlvoBindings::BindTo(v8::Isolate* isolate, v8::Local<v8::Object> process) {
  isolate_ = isolate;
  isolate->SetFatalErrorHandler(FatalErrorCallback);

  fenk::Dictionary dictionary(isolate, process);
  dictionary.SetMethod("crash", Crash)
      .SetMethod("hang", Hang)
      .SetMethod("log", Log)
      .SetMethod("activateUvLoop", [this] { ActivateUVLoop(isolate_); });

  fenk::Dictionary versions;
  if (dictionary.Get("versions", &versions)) {
    versions.Set("vantorin", kProductVersion)
        .Set("ulvo-shell", kProductVersion)
        .Set("chrome", kChromeVersion);
  }
}

void UlvoBindings::ActivateUVLoop(v8::Isolate* isolate) {
  const auto context = isolate->GetCurrentContext();
  // A context waits at most once, and the wake-up sent for its first request is still due.
  if (std::ranges::any_of(pending_next_ticks_,
                          [&](auto& pending) { return pending == context; })) {
    return;
  }
  pending_next_ticks_.emplace_back(isolate, context);
  uv_async_send(call_next_tick_async_.get());
}

void UlvoBindings::OnCallNextTick(uv_async_t* handle) {
  auto* self = static_cast<UlvoBindings*>(handle->data);
  // The list is emptied before any script runs, so a tick that calls activateUvLoop adds to a
  // fresh list and not to the one being walked.
  for (const auto& pending : std::exchange(self->pending_next_ticks_, {})) {
    fenk::Locker locker(self->isolate_);
    const auto context = pending.Get(self->isolate_);
    node::Environment* environment = node::GetCurrentEnvironment(context);
    // The environment may have gone since the request was made.
    if (!environment) continue;
    v8::Context::Scope context_scope(context);
    // Closing a callback scope is what makes Node.js run its queues.
    node::CallbackScope scope(environment, context->Global(), {0, 0});
  }
}

}  // namespace ulvo

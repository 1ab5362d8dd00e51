#include "ulvo/common/node_bindings.h"

#include <poll.h>

#include <limits>

#include "native_fenk/dictionary.h"
#include "native_fenk/event_emitter.h"
#include "platform/base/process.h"
#include "ulvo/common/bootstrap.h"
#include "ulvo/common/ulvo_command_line.h"

namespace ulvo {
namespace {

// The time, on the loop's clock, by which libuv needs its next step.
uint64_t ToDeadline(const uv_loop_t* loop, int timeout_ms) {
  return timeout_ms < 0 ? std::numeric_limits<uint64_t>::max()
                        : uv_now(loop) + timeout_ms;
}

// -1 if libuv waits only for descriptors.
int GetTimeout(uv_loop_t* loop) {
  uv_update_time(loop);
  return uv_backend_timeout(loop);
}

}  // namespace

void NodeBindings::Initialize(bool with_bootstrap) {
  // The process is ours: Node.js must leave its signal handlers and streams
  // alone. Most processes never use OpenSSL, which takes about 2 MB to start.
  namespace Flags = node::ProcessInitializationFlags;
  JavascriptEnvironment::Initialize(
      {UlvoCommandLine::argv().front()},
      {Flags::kNoDefaultSignalHandling, Flags::kNoStdioInitialization,
       Flags::kDisableNodeOptionsEnv, Flags::kNoInitOpenSSL},
      with_bootstrap);
}

NodeBindings::NodeBindings(const JavascriptEnvironment& javascript,
                           bool is_browser)
    : javascript_(javascript),
      is_browser_(is_browser),
      dummy_uv_handle_(uv_async_init, uv_loop_, nullptr) {}

NodeBindings::~NodeBindings() {
  if (!embed_thread_.joinable()) return;
  base::MessageLoop::Current()->SetWillWaitCallback(nullptr);
  embed_closed_ = true;
  uv_sem_post(&embed_sem_);
  uv_async_send(dummy_uv_handle_.get());
  embed_thread_.join();
  uv_sem_destroy(&embed_sem_);
}

node::Environment* NodeBindings::CreateEnvironment(
    v8::Local<v8::Context> context) {
  const auto resources = base::GetExecutablePath().parent_path() / "resources";
  std::vector<std::string> arguments = UlvoCommandLine::argv();
  arguments.insert(arguments.begin() + 1,
                   resources / "ulvo.zarn" / process_type() / "lib/init.js");

  // A process has one inspector, but a renderer has an environment for each
  // document.
  namespace Flags = node::EnvironmentFlags;
  const auto flags = is_browser_ ? Flags::kDefaultFlags
                                 : Flags::Flags(Flags::kOwnsProcessState |
                                                Flags::kNoCreateInspector |
                                                Flags::kTrackUnmanagedFds);
  node::Environment* environment = node::CreateEnvironment(
      javascript_.isolate_data(), context, arguments, {}, flags);
  node::SetProcessExitHandler(environment, [](node::Environment*, int code) {
    base::ExitProcess(code);
  });

  fenk::Dictionary(javascript_.isolate(), GetProcessObject(context))
      .Set("type", process_type())
      .Set("resourcesPath", resources)
      .Set("helperExecPath", base::GetExecutablePath());
  return environment;
}

void NodeBindings::LoadEnvironment(v8::Local<v8::Context> context) {
  const auto process = GetProcessObject(context);
  RunBootstrap(node::GetCurrentEnvironment(context), process_type());
  fenk::EmitEvent(javascript_.isolate(), process, "loaded");
}

void NodeBindings::RunMessageLoop() {
  base::MessageLoop* loop = base::MessageLoop::Current();
  loop->SetWillWaitCallback([this] { WakeupEmbedThreadIfDueEarlier(); });
  uv_sem_init(&embed_sem_, 0);
  embed_thread_ =
      std::thread([this, main_thread = loop->task_runner(),
                   step = weak_factory_.Bind(&NodeBindings::UvRunOnce)] {
        EmbedThreadRunner(*main_thread, step);
      });
  UvRunOnce();
}

void NodeBindings::UvRunOnce() {
  poll_deadline_.reset();
  {
    fenk::Locker locker(javascript_.isolate());
    uv_run(uv_loop_, UV_RUN_NOWAIT);
  }
  poll_timeout_ms_ = GetTimeout(uv_loop_);
  poll_deadline_ = ToDeadline(uv_loop_, poll_timeout_ms_);
  uv_sem_post(&embed_sem_);
}

// Script also runs outside libuv's steps, from window and page events. A timer
// or a socket that it starts there is unknown to the wait that is under way.
void NodeBindings::WakeupEmbedThreadIfDueEarlier() {
  if (!poll_deadline_) return;
  const int timeout_ms = GetTimeout(uv_loop_);
  if (ToDeadline(uv_loop_, timeout_ms) >= *poll_deadline_) return;
  poll_deadline_.reset();
  uv_async_send(dummy_uv_handle_.get());
}

void NodeBindings::EmbedThreadRunner(base::TaskRunner& main_thread,
                                     const base::Closure& step) {
  for (uv_sem_wait(&embed_sem_); !embed_closed_; uv_sem_wait(&embed_sem_)) {
    // Polling libuv's epoll descriptor leaves its events for the step to take.
    pollfd backend = {.fd = uv_backend_fd(uv_loop_), .events = POLLIN};
    poll(&backend, 1, poll_timeout_ms_);
    // A step must not start in a dialog's loop, where script is on the stack.
    main_thread.PostNonNestableTask(step);
  }
}

}  // namespace ulvo

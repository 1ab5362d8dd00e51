#include "ulvo/common/javascript_environment.h"

#include <uv.h>

#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "ulvo/common/switches.h"

namespace ulvo {
namespace {

// Runs bootstrap.js ahead of the main script.
constexpr char kBootstrapOption[] = "--require=ulvo/bootstrap";

// Like the isolate, these last as long as the process.
const node::InitializationResult* g_initialization = nullptr;
node::ArrayBufferAllocator* g_allocator = nullptr;

}  // namespace

const node::InitializationResult& JavascriptEnvironment::Initialize(
    const std::vector<std::string>& arguments,
    std::initializer_list<node::ProcessInitializationFlags::Flags> flags) {
  CHECK(!g_initialization);
  const std::string js_flags =
      base::CommandLine::ForCurrentProcess().GetSwitchValue(switches::kJsFlags);
  if (!js_flags.empty()) v8::V8::SetFlagsFromString(js_flags.c_str());
  std::vector<std::string> with_bootstrap = arguments;
  with_bootstrap.insert(with_bootstrap.begin() + 1, kBootstrapOption);
  g_initialization =
      node::InitializeOncePerProcess(with_bootstrap, flags).release();
  g_allocator = node::CreateArrayBufferAllocator();
  return *g_initialization;
}

JavascriptEnvironment::JavascriptEnvironment(bool has_main_context)
    : isolate_(node::NewIsolate(g_allocator, uv_default_loop(), platform())),
      locker_(isolate_),
      isolate_scope_(isolate_),
      isolate_data_(nullptr, node::FreeIsolateData) {
  v8::HandleScope scope(isolate_);
  isolate_data_.reset(node::CreateIsolateData(isolate_, uv_default_loop(),
                                              platform(), g_allocator));
  if (!has_main_context) return;
  context_.Reset(isolate_, node::NewContext(isolate_));
  context()->Enter();
}

JavascriptEnvironment::~JavascriptEnvironment() {
  v8::HandleScope scope(isolate_);
  if (!context_.IsEmpty()) context()->Exit();
}

node::MultiIsolatePlatform* JavascriptEnvironment::platform() {
  return g_initialization->platform();
}

}  // namespace ulvo

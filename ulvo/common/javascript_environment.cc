#include "ulvo/common/javascript_environment.h"

#include <uv.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/base/command_line.h"
#include "platform/base/logging.h"
#include "platform/net/certificate_file.h"
#include "platform/net/openssl_init.h"
#include "ulvo/common/libnode_hooks.h"
#include "ulvo/common/switches.h"

namespace node::crypto {
void UseExtraCaCerts(const std::string& file);
}  // namespace node::crypto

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
    std::initializer_list<node::ProcessInitializationFlags::Flags> flags,
    bool with_bootstrap) {
  CHECK(!g_initialization);
  const std::string js_flags =
      base::CommandLine::ForCurrentProcess().GetSwitchValue(switches::kJsFlags);
  if (!js_flags.empty()) v8::V8::SetFlagsFromString(js_flags.c_str());
  // Node.js would start OpenSSL as the process starts, and read the
  // configuration from its own section. Left to the process's first use, it
  // reads that section all the same; the extra certificates, which Node.js
  // would take then, are taken here.
  if (std::ranges::count(flags,
                         node::ProcessInitializationFlags::kNoInitOpenSSL)) {
    net::SetOpenSSLConfigSection("nodejs_conf");
    if (const char* file = secure_getenv("NODE_EXTRA_CA_CERTS")) {
      node::crypto::UseExtraCaCerts(file);
    }
  }
  std::vector<std::string> options = arguments;
  if (with_bootstrap) options.insert(options.begin() + 1, kBootstrapOption);
  g_initialization = node::InitializeOncePerProcess(options, flags).release();
  g_allocator = node::CreateArrayBufferAllocator();
  return *g_initialization;
}

JavascriptEnvironment::JavascriptEnvironment(bool has_main_context)
    : isolate_(node::NewIsolate(g_allocator, uv_default_loop(), platform())),
      isolate_data_(nullptr, node::FreeIsolateData) {
  TakeOver();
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

void JavascriptEnvironment::Release() {
  CHECK(context_.IsEmpty());
  isolate_scope_.reset();
  locker_.reset();
}

void JavascriptEnvironment::TakeOver() {
  locker_.emplace(isolate_);
  isolate_scope_.emplace(isolate_);
}

node::MultiIsolatePlatform* JavascriptEnvironment::platform() {
  return g_initialization->platform();
}

}  // namespace ulvo

// Hooks into libnode 108 (see libnode_hooks.h). Node.js reads the file of
// NODE_EXTRA_CA_CERTS as the process starts, and so makes the store of trusted
// roots then, from every certificate of the system: about 50 ms of every start,
// in each process that has Node.js, though most never open a TLS connection.
// Here the file is read into that store when the first connection needs it,
// with the same warning if it cannot be. Node.js's own start of OpenSSL for
// its crypto module first lets the process read the configuration.
namespace node::crypto {
namespace {

std::string& ExtraCertificatesFile() {
  static auto* const file = new std::string;
  return *file;
}

}  // namespace

__attribute__((visibility("default"))) void UseExtraCaCerts(
    const std::string& file) {
  ExtraCertificatesFile() = file;
}

// Node.js's start of OpenSSL for its crypto module, which reads the
// configuration with OpenSSL's defaults if it is the first use.
__attribute__((visibility("default"))) void InitCryptoOnce() {
  static const auto original =
      ulvo::FindReplacedDefinition<void()>("_ZN4node6crypto14InitCryptoOnceEv");
  net::EnsureOpenSSLInit();
  original();
}

// The first store made is the one that every TLS context shares, as a store
// made afresh is made only for a context that had the shared one.
__attribute__((visibility("default"))) x509_store_st* NewRootCertStore() {
  static const auto original = ulvo::FindReplacedDefinition<x509_store_st*()>(
      "_ZN4node6crypto16NewRootCertStoreEv");
  x509_store_st* const store = original();
  static std::once_flag shared;
  std::call_once(shared, [store] {
    const std::string& file = ExtraCertificatesFile();
    if (file.empty()) return;
    const std::string failure = net::AddCertificatesFromFile(store, file);
    if (!failure.empty()) {
      std::fprintf(stderr,
                   "Warning: Ignoring extra certs from `%s`, load failed: %s\n",
                   file.c_str(), failure.c_str());
    }
  });
  return store;
}

}  // namespace node::crypto

#include "ulvo/browser/api/ulvo_api_protocol.h"

#include <unordered_map>

#include "native_fenk/callback.h"
#include "platform/base/browser_threads.h"
#include "platform/engine/site_data.h"
#include "ulvo/browser/net/buffer_protocol_job.h"
#include "ulvo/browser/net/file_protocol_job.h"
#include "ulvo/browser/net/http_protocol_job.h"
#include "ulvo/browser/net/string_protocol_job.h"
#include "ulvo/browser/ulvo_browser_client.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/net_converter.h"

namespace ulvo::api {
namespace {

// The texts are those that applications already compare against.
std::string_view GetResultText(ProtocolOpResult result) {
  switch (result) {
    case ProtocolOpResult::kOk:
      return "";
    case ProtocolOpResult::kFactoryFailure:
      return "Failed to manipulate protocol factory";
    case ProtocolOpResult::kAlreadyRegistered:
      return "The scheme has been registred";  // Sic.
    case ProtocolOpResult::kNotRegistered:
      return "The scheme has not been registred";
    case ProtocolOpResult::kAlreadyIntercepted:
      return "The scheme has been intercepted";
    case ProtocolOpResult::kNotIntercepted:
      return "The scheme has not been intercepted";
  }
  return "Unexpected error";
}

}  // namespace
}  // namespace ulvo::api

// A completion gets null for success, else an Error.
template <>
struct fenk::Converter<ulvo::api::ProtocolOpResult> {
  static v8::Local<v8::Value> ToV8(v8::Isolate* isolate,
                                   ulvo::api::ProtocolOpResult result) {
    if (result == ulvo::api::ProtocolOpResult::kOk) return v8::Null(isolate);
    return v8::Exception::Error(
        StringToV8(isolate, ulvo::api::GetResultText(result)));
  }
};

namespace ulvo::api {
namespace {

// Makes the jobs of one scheme, each of which asks the script handler.
template <typename Job>
class ScriptProtocolHandler : public net::ProtocolHandler {
 public:
  explicit ScriptProtocolHandler(ProtocolHandlerCallback handler)
      : handler_(std::move(handler)) {}

  std::unique_ptr<net::URLRequestJob> MaybeCreateJob(
      net::URLRequest* request) const override {
    auto job = std::make_unique<Job>(request);
    job->AttachHandler(handler_);
    return job;
  }

 private:
  const ProtocolHandlerCallback handler_;
};

void Initialize(fenk::Dictionary exports) {
  exports.Set("protocol",
              fenk::CreateHandle(exports.isolate(),
                                 std::make_unique<Protocol>(
                                     UlvoBrowserContext::From("", false))));
}

const BuiltinModule kModule("ulvo_browser_protocol", Initialize);

}  // namespace

struct Protocol::FactoryState {
  std::shared_ptr<ProtocolJobFactory> factory;
  std::unordered_map<std::string, std::unique_ptr<net::ProtocolHandler>>
      saved_handlers;
};

void Protocol::BuildPrototype(fenk::ObjectTemplateBuilder<Protocol> builder) {
  builder
      .SetMethod("registerStandardSchemes", &Protocol::RegisterStandardSchemes)
      .SetMethod("registerStringProtocol",
                 &Protocol::RegisterProtocol<StringProtocolJob>)
      .SetMethod("registerBufferProtocol",
                 &Protocol::RegisterProtocol<BufferProtocolJob>)
      .SetMethod("registerFileProtocol",
                 &Protocol::RegisterProtocol<FileProtocolJob>)
      .SetMethod("registerHttpProtocol",
                 &Protocol::RegisterProtocol<HttpProtocolJob>)
      .SetMethod("unregisterProtocol", &Protocol::UnregisterProtocol)
      .SetMethod("isProtocolHandled", &Protocol::IsProtocolHandled)
      .SetMethod("interceptStringProtocol",
                 &Protocol::InterceptProtocol<StringProtocolJob>)
      .SetMethod("interceptBufferProtocol",
                 &Protocol::InterceptProtocol<BufferProtocolJob>)
      .SetMethod("interceptFileProtocol",
                 &Protocol::InterceptProtocol<FileProtocolJob>)
      .SetMethod("interceptHttpProtocol",
                 &Protocol::InterceptProtocol<HttpProtocolJob>)
      .SetMethod("uninterceptProtocol", &Protocol::UninterceptProtocol);
}

Protocol::Protocol(std::shared_ptr<UlvoBrowserContext> context)
    : browser_context_(std::move(context)),
      factory_state_(base::MakeSharedOn<FactoryState>(base::IoThread())) {}

void Protocol::RegisterStandardSchemes(
    const std::vector<std::string>& schemes) {
  UlvoBrowserClient::SetCustomSchemes(schemes);
}

template <typename Job>
void Protocol::RegisterProtocol(const std::string& scheme,
                                const ProtocolHandlerCallback& handler,
                                fenk::Arguments* args) {
  PostOperation(
      [scheme, handler](FactoryState& state) {
        if (state.factory->IsHandledProtocol(scheme))
          return ProtocolOpResult::kAlreadyRegistered;
        return state.factory->SetProtocolHandler(
                   scheme,
                   std::make_unique<ScriptProtocolHandler<Job>>(handler))
                   ? ProtocolOpResult::kOk
                   : ProtocolOpResult::kFactoryFailure;
      },
      args);
}

void Protocol::UnregisterProtocol(const std::string& scheme,
                                  fenk::Arguments* args) {
  PostOperation(
      [scheme](FactoryState& state) {
        // An interceptor goes, and what it displaced waits for unintercepting.
        if (!state.factory->HasProtocolHandler(scheme))
          return ProtocolOpResult::kNotRegistered;
        state.factory->SetProtocolHandler(scheme, nullptr);
        return ProtocolOpResult::kOk;
      },
      args);
}

void Protocol::IsProtocolHandled(const std::string& scheme,
                                 const std::function<void(bool)>& callback) {
  base::IoThread()->PostTaskAndReply(
      [factory = browser_context_->job_factory(), scheme] {
        return factory->IsHandledProtocol(scheme);
      },
      callback);
}

template <typename Job>
void Protocol::InterceptProtocol(const std::string& scheme,
                                 const ProtocolHandlerCallback& handler,
                                 fenk::Arguments* args) {
  PostOperation(
      scheme,
      [scheme, handler](FactoryState& state) {
        if (!state.factory->IsHandledProtocol(scheme))
          return ProtocolOpResult::kNotRegistered;
        // The network schemes count as handled even without a handler.
        if (!state.factory->HasProtocolHandler(scheme))
          return ProtocolOpResult::kFactoryFailure;
        if (state.saved_handlers.contains(scheme))
          return ProtocolOpResult::kAlreadyIntercepted;
        state.saved_handlers[scheme] = state.factory->ReplaceProtocol(
            scheme, std::make_unique<ScriptProtocolHandler<Job>>(handler));
        return ProtocolOpResult::kOk;
      },
      args);
}

void Protocol::UninterceptProtocol(const std::string& scheme,
                                   fenk::Arguments* args) {
  PostOperation(
      scheme,
      [scheme](FactoryState& state) {
        auto saved = state.saved_handlers.extract(scheme);
        if (saved.empty()) return ProtocolOpResult::kNotIntercepted;
        // Once unregistered, the scheme stays so and the handler goes.
        state.factory->ReplaceProtocol(scheme, std::move(saved.mapped()));
        return ProtocolOpResult::kOk;
      },
      args);
}

void Protocol::PostOperation(Operation operation, fenk::Arguments* args) {
  PostOperation({}, std::move(operation), args);
}

void Protocol::PostOperation(const std::string& intercepted,
                             Operation operation, fenk::Arguments* args) {
  // Anything but a function means that no one is told.
  std::function<void(ProtocolOpResult)> completion;
  args->GetNext(&completion);
  const auto done = [completion](ProtocolOpResult result) {
    if (completion) completion(result);
  };
  // The engine's cache would go on answering for what was there before.
  const bool is_cached = intercepted == "http" || intercepted == "https";
  // Asked for only now, since making it fixes the switches of its session.
  base::IoThread()->PostTaskAndReply(
      [state = factory_state_, factory = browser_context_->job_factory(),
       operation = std::move(operation)] {
        state->factory = factory;
        return operation(*state);
      },
      [context = browser_context_, is_cached, done](ProtocolOpResult result) {
        if (!is_cached || result != ProtocolOpResult::kOk) return done(result);
        engine::ClearHttpCache(*context,
                               [done](int) { done(ProtocolOpResult::kOk); });
      });
}

}  // namespace ulvo::api

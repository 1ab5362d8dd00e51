// The script object `protocol`: it lets the main script answer schemes of its
// own and take over those of the default session. One exists, made with its
// module and kept by the module's exports, on the UI thread. The job factory
// that it changes belongs to the IO thread, so each change is made there and
// its outcome comes back to a completion.

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "native_fenk/script_class.h"
#include "ulvo/browser/net/js_asker.h"
#include "ulvo/browser/ulvo_browser_context.h"

namespace ulvo::api {

// What became of a change to the job factory.
enum class ProtocolOpResult {
  kOk,
  kFactoryFailure,
  kAlreadyRegistered,
  kNotRegistered,
  kAlreadyIntercepted,
  kNotIntercepted,
};

class Protocol : public fenk::Wrappable {
 public:
  static constexpr char kClassName[] = "Protocol";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Protocol> builder);

  explicit Protocol(std::shared_ptr<UlvoBrowserContext> context);

 private:
  // What the IO thread keeps: the factory, and the handlers that interceptors
  // have displaced from it.
  struct FactoryState;
  using Operation = std::function<ProtocolOpResult(FactoryState&)>;

  void RegisterStandardSchemes(const std::vector<std::string>& schemes);
  template <typename Job>
  void RegisterProtocol(const std::string& scheme,
                        const ProtocolHandlerCallback& handler,
                        fenk::Arguments* args);
  void UnregisterProtocol(const std::string& scheme, fenk::Arguments* args);
  void IsProtocolHandled(const std::string& scheme,
                         const std::function<void(bool)>& callback);
  template <typename Job>
  void InterceptProtocol(const std::string& scheme,
                         const ProtocolHandlerCallback& handler,
                         fenk::Arguments* args);
  void UninterceptProtocol(const std::string& scheme, fenk::Arguments* args);

  // Runs `operation` on the IO thread, then the optional completion that
  // `args` holds next with its outcome.
  void PostOperation(Operation operation, fenk::Arguments* args);
  // The same for an operation that changes who answers `intercepted`.
  void PostOperation(const std::string& intercepted, Operation operation,
                     fenk::Arguments* args);

  // Its factory lives as long as it does.
  const std::shared_ptr<UlvoBrowserContext> browser_context_;
  const std::shared_ptr<FactoryState> factory_state_;
};

}  // namespace ulvo::api

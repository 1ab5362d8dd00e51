// The base of the jobs that a script function answers. The job describes its
// request to the function on the UI thread, and hands the value that comes back
// to the concrete job on the IO thread, where the job lives. Its request owns
// it, and may destroy it while the script is still at work: such an answer is
// dropped.

#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "native_fenk/arguments.h"
#include "platform/base/browser_threads.h"
#include "platform/base/value.h"
#include "platform/base/weak_ptr.h"
#include "platform/net/net_errors.h"
#include "platform/net/url_request_job.h"

namespace ulvo {

// The script handler of a scheme: it gets the request and the function that
// answers it. It may be copied on any thread, and is called on the UI thread.
using ProtocolHandlerCallback = std::function<void(
    net::RequestInfo request, std::function<void(fenk::Arguments*)> answer)>;

namespace internal {

// Whether the answer asked for a value at all, and the value if it converts.
using ResponseCallback =
    std::function<void(bool has_answer, std::optional<base::Value> answer)>;

// UI thread. `respond` runs at most once, when the script answers.
void AskScriptHandler(const ProtocolHandlerCallback& handler,
                      const net::RequestInfo& request,
                      const ResponseCallback& respond);

// True if `answer` is an error code, alone or as the "error" of a dictionary.
bool ErrorCodeFromOptions(const base::Value& answer, int* error);

}  // namespace internal

template <typename Base>
class JsAsker : public Base {
 public:
  using Base::Base;

  // Precedes Start.
  void AttachHandler(ProtocolHandlerCallback handler) {
    handler_ = std::move(handler);
  }

  // net::URLRequestJob:
  void Start() override {
    const auto io = base::TaskRunner::Current();
    internal::ResponseCallback respond =
        [io, answer = weak_factory_.Bind(&JsAsker::OnScriptResponse)](
            bool has_answer, std::optional<base::Value> value) {
          io->PostTask([=]() mutable { answer(has_answer, std::move(value)); });
        };
    // The request itself stays here; the script sees a copy of its summary.
    base::UiThread()->PostTask(
        [handler = handler_, request = this->request().GetSummary(), respond] {
          internal::AskScriptHandler(handler, request, respond);
        });
  }

 protected:
  // Takes an answer that is no error code, and starts the job with it.
  virtual void StartWithOptions(base::Value options) = 0;

 private:
  void OnScriptResponse(bool has_answer, std::optional<base::Value> value) {
    int error = net::ERR_NOT_IMPLEMENTED;
    if (has_answer && value && !internal::ErrorCodeFromOptions(*value, &error))
      return StartWithOptions(std::move(*value));
    // Whatever the number, even 0: the script has not answered with a body.
    this->NotifyFailed(error);
  }

  ProtocolHandlerCallback handler_;
  base::WeakPtrFactory<JsAsker> weak_factory_{this};
};

}  // namespace ulvo

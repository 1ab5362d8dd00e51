// Hosts WebKit's inspector front end in one of our pages. A script at the start
// of the page's documents stands in for the native host that the front end
// expects, and turns what the front end asks of it into embedder messages: JSON
// objects {"id", "method", "params"}. The embedder makes it for the page before
// that loads the front end, and owns it. UI thread.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/value.h"

namespace base {
class Signals;
}

namespace engine {

class Page;

class DevToolsFrontendHost {
 public:
  class Delegate {
   public:
    virtual void HandleMessageFromDevToolsFrontend(
        const std::string& message) = 0;
    // A protocol message for the inspected target.
    virtual void HandleMessageFromDevToolsFrontendToBackend(
        const std::string& message) = 0;

   protected:
    ~Delegate() = default;
  };

  // The front end reads its `settings` (names to strings) synchronously as it
  // starts, so they come with the page.
  DevToolsFrontendHost(Page& page, Delegate& delegate,
                       const base::Value& settings);
  DevToolsFrontendHost(const DevToolsFrontendHost&) = delete;
  ~DevToolsFrontendHost();

  // Runs a script in the front end's main frame.
  void Evaluate(const std::string& script);

  // The file of the front end at `path`, relative to its main document.
  static std::optional<std::string> GetFrontendResource(
      const std::string& path);

 private:
  Page& page_;
  // A WebKitUserScript.
  void* script_;
  const std::unique_ptr<base::Signals> signals_;
};

}  // namespace engine

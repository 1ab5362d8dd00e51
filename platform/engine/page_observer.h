// Hears what happens to one page. Any notification may destroy the page, and
// either of the two may outlive the other.

#pragma once

#include <string>

#include "platform/base/url.h"
#include "platform/base/weak_ptr.h"

namespace ipc {
struct Message;
}

namespace engine {

class Page;

struct LoadError {
  // A network error code, which is negative.
  int code;
  std::string description;
  base::Url url;
};

class PageObserver {
 public:
  PageObserver(const PageObserver&) = delete;

  virtual void DidStartLoading() {}
  virtual void DidStopLoading() {}
  virtual void DidFinishLoad(bool is_main_frame) {}
  // Before and after the document was committed, respectively.
  virtual void DidFailProvisionalLoad(const LoadError& error) {}
  virtual void DidFailLoad(const LoadError& error) {}
  virtual void TitleWasSet(const std::string& title, bool explicit_set) {}
  virtual void RenderProcessGone() {}
  // Another renderer has taken over from the one with this id.
  virtual void RenderViewDeleted(int process_id) {}
  virtual void OnMessageReceived(const ipc::Message& message) {}
  // A before-unload handler has kept the page.
  virtual void BeforeUnloadCancelled() {}
  // page() is still valid during this call, and null afterwards.
  virtual void PageDestroyed() {}

 protected:
  PageObserver() = default;
  virtual ~PageObserver() { Observe(nullptr); }

  // Null stops observing.
  void Observe(Page* page);
  Page* page() const { return page_.get(); }

 private:
  base::WeakPtr<Page> page_;
};

}  // namespace engine

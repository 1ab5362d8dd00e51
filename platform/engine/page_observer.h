// Hears what happens to one page. Any notification may destroy the page, and
// either of the two may outlive the other.

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/url.h"
#include "platform/base/weak_ptr.h"
#include "platform/net/http_headers.h"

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

struct ResourceResponse {
  base::Url url;
  // What was asked for before any redirect.
  base::Url original_url;
  std::string method;
  std::string referrer;
  // Whether the resource is the document of the main frame.
  bool is_main_frame = false;
  bool used_socket = false;
  int status_code = 0;
  net::HttpHeaders headers;
};

class PageObserver {
 public:
  PageObserver(const PageObserver&) = delete;

  virtual void DidStartLoading() {}
  virtual void DidStopLoading() {}
  // Page::Stop was called.
  virtual void NavigationStopped() {}
  virtual void NavigationEntryCommitted(const base::Url& url, bool is_in_page,
                                        bool did_replace_entry) {}
  // A frame, the main one or another, has a new document from `url`.
  virtual void DidCommitProvisionalLoadForFrame(const base::Url& url,
                                                bool is_main_frame) {}
  // A renderer has made the view of the page's document.
  virtual void RenderViewReady() {}
  // The main frame has a new document, and that has been parsed, respectively.
  virtual void DidNavigateToDifferentPage() {}
  virtual void DomReady() {}
  virtual void DidFinishLoad(bool is_main_frame) {}
  // Before and after the document was committed, respectively.
  virtual void DidFailProvisionalLoad(const LoadError& error) {}
  virtual void DidFailLoad(const LoadError& error) {}
  virtual void DidGetRedirect(const ResourceResponse& redirect,
                              const base::Url& new_url) {}
  virtual void DidGetResponse(const ResourceResponse& response) {}
  // In the order of the document's links, valid or not.
  virtual void DidUpdateFaviconURL(const std::vector<base::Url>& urls) {}
  virtual void TitleWasSet(const std::string& title, bool explicit_set) {}
  virtual void RenderProcessGone() {}
  // The process of a plug-in that the page shows has ended unasked.
  virtual void PluginCrashed(const std::filesystem::path& plugin_path,
                             int pid) {}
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

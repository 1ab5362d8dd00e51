// The events that tell script what has happened to a page.

#include <set>

#include "native_fenk/v8_value_converter.h"
#include "platform/base/strings.h"
#include "ulvo/browser/api/ulvo_api_web_contents.h"

namespace ulvo::api {
namespace {

// The values of each header, under its name in lower case.
base::Value GroupByName(const net::HttpHeaders& headers) {
  base::Value groups = base::Value::object();
  for (const auto& [name, value] : headers)
    groups[base::ToLowerAscii(name)].push_back(value);
  return groups;
}

}  // namespace

void WebContents::NavigationEntryCommitted(const base::Url& url,
                                           bool is_in_page,
                                           bool did_replace_entry) {
  Emit("navigation-entry-commited" /* Sic. */, url, is_in_page,
       did_replace_entry);
}

void WebContents::DidNavigateToDifferentPage() {
  Emit("did-navigate-to-different-page");
}

void WebContents::DidFinishLoad(bool is_main_frame) {
  const auto alive = weak_factory_.GetWeakPtr();
  Emit("did-frame-finish-load", is_main_frame);
  if (alive && page() && is_main_frame) Emit("did-finish-load");
}

void WebContents::DidFailProvisionalLoad(const engine::LoadError& error) {
  Emit("did-fail-provisional-load", error.code, error.description, error.url);
}

void WebContents::DidFailLoad(const engine::LoadError& error) {
  Emit("did-fail-load", error.code, error.description, error.url);
}

void WebContents::DidGetRedirect(const engine::ResourceResponse& redirect,
                                 const base::Url& new_url) {
  Emit("did-get-redirect-request", redirect.url, new_url,
       redirect.is_main_frame, redirect.status_code, redirect.method,
       redirect.referrer, GroupByName(redirect.headers));
}

void WebContents::DidGetResponse(const engine::ResourceResponse& response) {
  Emit("did-get-response-details", !response.used_socket, response.url,
       response.original_url, response.status_code, response.method,
       response.referrer, GroupByName(response.headers));
}

void WebContents::DidUpdateFaviconURL(const std::vector<base::Url>& urls) {
  std::set<std::string> valid;
  for (const base::Url& url : urls) {
    if (url.is_valid()) valid.insert(url.spec());
  }
  Emit("page-favicon-updated", std::vector(valid.begin(), valid.end()));
}

void WebContents::TitleWasSet(const std::string& title, bool explicit_set) {
  Emit("-page-title-updated", title, explicit_set);
}

void WebContents::RenderViewDeleted(int process_id) {
  v8::Isolate* const isolate = this->isolate();
  fenk::Locker locker(isolate);
  const v8::Local<v8::Object> wrapper = GetWrapper();
  if (wrapper.IsEmpty()) return;
  const auto context = wrapper->GetCreationContextChecked();
  v8::Context::Scope scope(context);

  Emit("render-view-deleted", process_id);
  if (v8::Local<v8::Object> process;
      fenk::Dictionary(isolate, context->Global()).Get("process", &process)) {
    fenk::EmitEvent(isolate, process, "ULVO_BROWSER_RELEASE_RENDER_VIEW",
                    process_id);
  }
}

void WebContents::PageDestroyed() {
  const auto alive = weak_factory_.GetWeakPtr();
  RenderViewDeleted(GetID());
  if (alive) Emit("destroyed");
  if (alive) RemoveFromWeakMap();
}

}  // namespace ulvo::api

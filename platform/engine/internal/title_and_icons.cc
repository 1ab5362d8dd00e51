/*
 * Keeps the title that a document gives itself, and passes it and the addresses of the document's
 * icons on to the page's observers. Titles come both from WebKit's property and from the frame
 * script's report, and meet in SetTitle, which drops repeats. An empty title from WebKit is first
 * held back by a timer.
 */
#include "platform/engine/internal/title_and_icons.h"

#include "platform/engine/internal/page_impl.h"

namespace engine {

TitleAndIcons::TitleAndIcons(Page& page, WebKitWebView* view,
                             FrameScripts& scripts)
    : page_(page), view_(view) {
  signals_.Connect(view, "notify::title",
                   [this](GParamSpec*) { OnTitleChanged(); });
  signals_.Connect(view, "load-changed", [this](WebKitLoadEvent event) {
    // Cleared without a word to the observers, so that a new document with the same title as the
    // last still counts as a change in SetTitle.
    if (event == WEBKIT_LOAD_COMMITTED) title_.clear();
  });
  scripts.OnReport("title", [this](const base::Value& report) {
    SetTitle(base::Find<std::string>(report, "title").value_or(""));
  });
  scripts.OnReport("favicons",
                   std::bind_front(&TitleAndIcons::OnFavicons, this));
}

std::string TitleAndIcons::GetTitle() const {
  if (!title_.empty()) return title_;
  const base::Url url(page_.impl().history().committed_uri());
  // A committed address that maps to the file /docs/notes.html gives "notes.html"; one that maps
  // to no file is given whole.
  if (const auto path = url.ToFilePath()) return path->filename();
  return url.spec();
}

void TitleAndIcons::OnTitleChanged() {
  if (const char* title = webkit_web_view_get_title(view_); title && *title)
    return SetTitle(title);
  // WebKit also clears it at the end of the document, which it announces later.
  title_removed_.Start({}, [this] {
    // If the document is still there when the timer fires, its title is really gone. Otherwise the
    // old title stays until the next commit clears it.
    if (page_.impl().load_events().has_document()) SetTitle("");
  });
}

void TitleAndIcons::SetTitle(const std::string& title) {
  // Any title that arrives first overrides a removal still waiting, which would otherwise blank it
  // afterwards.
  title_removed_.Stop();
  if (std::exchange(title_, title) == title) return;
  // The observers get the name to show, which is the fallback when the title is empty; the flag
  // tells them which of the two it is.
  page_.observers().Notify(&PageObserver::TitleWasSet, GetTitle(),
                           !title.empty());
}

void TitleAndIcons::OnFavicons(const base::Value& report) {
  std::vector<base::Url> urls;
  for (const base::Value& url : report.value("urls", base::Value()))
    urls.emplace_back(base::GetAs<std::string>(url).value_or(""));
  page_.observers().Notify(&PageObserver::DidUpdateFaviconURL, urls);
}

}  // namespace engine

// Saves a page's document to files: as WebKit's MHTML, as the document's own
// bytes, or complete, as the serialised document beside a folder of what it
// loads, each fetched again through the page's request context. Each file goes
// into place whole or not at all. It lives as long as the page, on the UI
// thread; a save that the page outlives reports that it failed.

#pragma once

#include <webkit2/webkit2.h>

#include <filesystem>
#include <list>
#include <memory>

#include "platform/engine/page.h"

namespace engine {

class PageSaves {
 public:
  PageSaves(Page& page, WebKitWebView* view);
  PageSaves(const PageSaves&) = delete;
  ~PageSaves();

  // As Page::SavePage.
  bool Start(const std::filesystem::path& path,
             const std::filesystem::path& resources, SaveType type,
             Page::BoolCallback done);

 private:
  class Save;

  // Reports later, and forgets the save.
  void Finish(Save& save, bool saved);

  Page& page_;
  WebKitWebView* const view_;
  std::list<std::unique_ptr<Save>> saves_;
};

}  // namespace engine

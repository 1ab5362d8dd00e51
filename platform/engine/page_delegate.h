// Decides what a page asks for. Any call may destroy the page.

#pragma once

namespace engine {

class Page;

class PageDelegate {
 public:
  // The page has closed itself. It stays usable until its owner destroys it.
  virtual void CloseContents(Page& page) {}

 protected:
  virtual ~PageDelegate() = default;
};

}  // namespace engine

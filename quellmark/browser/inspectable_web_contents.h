// Owns a page that the product manages, and offers the view that a window shows
// for it. UI thread only.

#pragma once

#include <memory>

#include "platform/engine/page.h"

namespace quellmark {

class InspectableWebContents {
 public:
  explicit InspectableWebContents(std::unique_ptr<engine::Page> page)
      : page_(std::move(page)) {}

  engine::Page* GetWebContents() const { return page_.get(); }
  desktop::View* GetView() const { return page_->GetView(); }

 private:
  const std::unique_ptr<engine::Page> page_;
};

}  // namespace quellmark

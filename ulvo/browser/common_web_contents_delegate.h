// The delegate of every page that Vantorin creates, and its owner. It is a base
// of the page's script object. UI thread only.

#pragma once

#include <memory>

#include "platform/engine/page_delegate.h"
#include "quellmark/browser/inspectable_web_contents.h"

namespace ulvo {

class CommonWebContentsDelegate : public engine::PageDelegate {
 public:
  void InitWithWebContents(std::unique_ptr<engine::Page> page);
  void DestroyWebContents();

  // Both are null before InitWithWebContents and after DestroyWebContents.
  quellmark::InspectableWebContents* managed_web_contents() const {
    return web_contents_.get();
  }
  engine::Page* GetWebContents() const;

 protected:
  ~CommonWebContentsDelegate() override { DestroyWebContents(); }

 private:
  std::unique_ptr<quellmark::InspectableWebContents> web_contents_;
};

}  // namespace ulvo

// The renderer's end of an element that shows a guest page. The product makes
// one for each such element; it gives the element an instance id, which the
// main process knows the guest by, and tells the main process where the element
// is. It belongs to the renderer's main thread, and detaches the guest when it
// goes.

#pragma once

#include <memory>

#include "platform/base/geometry.h"
#include "platform/engine/renderer/render_view.h"

namespace engine {

class BrowserPluginDelegate {
 public:
  virtual ~BrowserPluginDelegate() = default;

  virtual void SetElementInstanceID(int element_instance_id) {}
  // The element has a new size, in CSS pixels.
  virtual void DidResizeElement(const base::Size& new_size) {}
};

class BrowserPlugin {
 public:
  BrowserPlugin(RenderView& view,
                std::unique_ptr<BrowserPluginDelegate> delegate);
  BrowserPlugin(const BrowserPlugin&) = delete;
  ~BrowserPlugin();

  // Above 0, and new in the process.
  int element_instance_id() const { return element_instance_id_; }
  BrowserPluginDelegate& delegate() const { return *delegate_; }

  // Asks for the guest that the main process has registered for the element.
  void Attach();
  // In CSS pixels of the document's view: the element, and the part of the
  // view that shows of it; `shown` is false while it is hidden.
  void Place(bool shown, const base::Rect& box, const base::Rect& visible);

 private:
  RenderView& view_;
  const std::unique_ptr<BrowserPluginDelegate> delegate_;
  const int element_instance_id_;
  base::Size size_;
};

}  // namespace engine

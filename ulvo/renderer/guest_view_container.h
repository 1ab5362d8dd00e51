// The renderer's companion of an element that shows a guest page. The element's
// BrowserPlugin owns it, and gives it the element's instance id and each new
// size of the element, which it passes on to a script callback. A registry of
// the process finds a container by the element's id. Main thread only.

#pragma once

#include <functional>

#include "platform/base/weak_ptr.h"
#include "platform/engine/renderer/browser_plugin.h"

namespace ulvo {

class GuestViewContainer final : public engine::BrowserPluginDelegate {
 public:
  using ResizeCallback = std::function<void(const base::Size&)>;

  GuestViewContainer();
  GuestViewContainer(const GuestViewContainer&) = delete;
  ~GuestViewContainer() override;

  // Null if no live container has that id.
  static GuestViewContainer* FromElementInstanceId(int element_instance_id);

  int element_instance_id() const { return element_instance_id_; }
  void SetElementResizeCallback(ResizeCallback callback) {
    element_resize_callback_ = std::move(callback);
  }
  base::WeakPtr<GuestViewContainer> GetWeakPtr() const {
    return weak_factory_.GetWeakPtr();
  }

  // engine::BrowserPluginDelegate:
  void SetElementInstanceID(int element_instance_id) override;
  // Runs the callback soon, even if this container has gone by then.
  void DidResizeElement(const base::Size& new_size) override;

 private:
  int element_instance_id_ = 0;
  ResizeCallback element_resize_callback_;
  base::WeakPtrFactory<GuestViewContainer> weak_factory_{this};
};

}  // namespace ulvo

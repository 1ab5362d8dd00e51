// The guests attached to the elements of one renderer's documents. An element
// gets only the guest that the product registered for it with this renderer's
// id, so a renderer can show no guest of another page. It lives as long as the
// channel to that renderer, and detaches its guests when that goes. UI thread.

#pragma once

#include <map>
#include <memory>

#include "platform/engine/internal/guest_frame.h"
#include "platform/engine/page.h"
#include "platform/ipc/message.h"

namespace engine {

class GuestAttachments {
 public:
  GuestAttachments(Page& embedder, int process_id);
  GuestAttachments(const GuestAttachments&) = delete;
  ~GuestAttachments();

  // Answers whether the message is one of guests.
  bool OnMessage(const ipc::Message& message);

 private:
  void Attach(int element_instance_id);
  void Place(int element_instance_id, bool shown, const base::Rect& box,
             const base::Rect& visible);
  void Detach(int element_instance_id);

  Page& embedder_;
  const int process_id_;
  std::map<int, std::unique_ptr<GuestFrame>> frames_;
};

}  // namespace engine

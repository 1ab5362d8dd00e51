#include "platform/engine/internal/guest_attachments.h"

#include "platform/engine/internal/engine_messages.h"

namespace engine {

GuestAttachments::GuestAttachments(Page& embedder, int process_id)
    : embedder_(embedder), process_id_(process_id) {}

GuestAttachments::~GuestAttachments() = default;

bool GuestAttachments::OnMessage(const ipc::Message& message) {
  return RendererHostMsg_AttachGuest::Dispatch(
             message, std::bind_front(&GuestAttachments::Attach, this)) ||
         RendererHostMsg_PlaceGuest::Dispatch(
             message, std::bind_front(&GuestAttachments::Place, this)) ||
         RendererHostMsg_DetachGuest::Dispatch(
             message, std::bind_front(&GuestAttachments::Detach, this));
}

void GuestAttachments::Attach(int element_instance_id) {
  GuestManager* const manager = embedder_.browser_context().GetGuestManager();
  Page* const guest =
      manager ? manager->GetGuestByInstanceID(process_id_, element_instance_id)
              : nullptr;
  if (!guest || guest == &embedder_ || !guest->guest_delegate()) return;
  // A guest shows in one element at a time.
  for (auto frame = frames_.begin(); frame != frames_.end();) {
    frame = frame->second->guest() == guest ? frames_.erase(frame) : ++frame;
  }
  frames_.erase(element_instance_id);
  GuestFrame& frame =
      *frames_
           .emplace(element_instance_id,
                    std::make_unique<GuestFrame>(embedder_, *guest))
           .first->second;
  // The host first, since the delegate may size the guest as soon as it hears
  // that it is attached.
  guest->guest_delegate()->SetGuestHost(&frame);
  const auto alive = guest->GetWeakPtr();
  guest->guest_delegate()->WillAttach(embedder_, element_instance_id,
                                      /*is_full_page_plugin=*/false, [alive] {
                                        if (alive && alive->guest_delegate())
                                          alive->guest_delegate()->DidAttach();
                                      });
}

void GuestAttachments::Place(int element_instance_id, bool shown,
                             const base::Rect& box, const base::Rect& visible) {
  if (const auto frame = frames_.find(element_instance_id);
      frame != frames_.end()) {
    frame->second->Place(shown, box, visible);
  }
}

void GuestAttachments::Detach(int element_instance_id) {
  frames_.erase(element_instance_id);
}

}  // namespace engine

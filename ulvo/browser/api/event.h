// The event object of a page's synchronous message, through which script
// answers it. The page is blocked until then, so an event that is collected
// unanswered sends the empty reply.

#pragma once

#include "native_fenk/script_class.h"
#include "ulvo/common/api/api_messages.h"

namespace ulvo::api {

class Event : public fenk::Wrappable {
 public:
  static constexpr char kClassName[] = "Event";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Event> builder);

  explicit Event(UlvoViewHostMsg_Message_Sync::Reply reply)
      : reply_(std::move(reply)) {}
  ~Event() override { SendReply({}); }

 private:
  void PreventDefault(v8::Isolate* isolate);
  // False if the message has been answered, or its page is gone.
  bool SendReply(const std::u16string& text) { return reply_(text); }

  const UlvoViewHostMsg_Message_Sync::Reply reply_;
};

}  // namespace ulvo::api

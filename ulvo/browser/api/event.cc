#include "ulvo/browser/api/event.h"

namespace ulvo::api {

void Event::BuildPrototype(fenk::ObjectTemplateBuilder<Event> builder) {
  builder.SetMethod("preventDefault", &Event::PreventDefault)
      .SetMethod("sendReply", &Event::SendReply);
}

void Event::PreventDefault(v8::Isolate* isolate) {
  fenk::Dictionary(isolate, GetWrapper()).Set("defaultPrevented", true);
}

}  // namespace ulvo::api

// The script object of a browser context. There is at most one for a context,
// and it keeps that context alive.

#pragma once

#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/ulvo_browser_context.h"

namespace ulvo::api {

class Session : public TrackableObject<Session> {
 public:
  static constexpr char kClassName[] = "Session";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Session> builder);

  static fenk::Handle<Session> FromPartition(v8::Isolate* isolate,
                                             const std::string& partition,
                                             bool in_memory);

  explicit Session(std::shared_ptr<UlvoBrowserContext> context);

  const std::shared_ptr<UlvoBrowserContext>& browser_context() const {
    return browser_context_;
  }

 private:
  const std::shared_ptr<UlvoBrowserContext> browser_context_;
};

}  // namespace ulvo::api

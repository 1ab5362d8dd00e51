#include "ulvo/browser/api/trackable_object.h"

#include "ulvo/browser/ulvo_browser_main_parts.h"

namespace ulvo {
namespace {

struct IDUserData {
  std::shared_ptr<const int32_t> id;
};

}  // namespace

TrackableObjectBase::TrackableObjectBase() {
  unregister_ = UlvoBrowserMainParts::Get().RegisterDestructionCallback(
      GetDestroyClosure());
}

TrackableObjectBase::~TrackableObjectBase() { unregister_(); }

base::Closure TrackableObjectBase::GetDestroyClosure() const {
  return weak_factory_.Bind(&TrackableObjectBase::Destroy);
}

void TrackableObjectBase::AttachAsUserData(base::SupportsUserData* wrapped) {
  wrapped->EmplaceUserData<IDUserData>(weak_map_id_);
}

int32_t TrackableObjectBase::GetIDFromWrappedClass(
    const base::SupportsUserData& wrapped) {
  const auto* tag = wrapped.GetUserData<IDUserData>();
  return tag ? *tag->id : 0;
}

}  // namespace ulvo

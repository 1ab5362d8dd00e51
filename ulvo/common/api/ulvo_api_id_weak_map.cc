// The script class IDWeakMap: weakly held objects under ids that script
// chooses.

#include "native_fenk/script_class.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/id_weak_map.h"

namespace ulvo::api {
namespace {

class IDWeakMap : public fenk::Wrappable, public ulvo::IDWeakMap {
 public:
  static constexpr char kClassName[] = "IDWeakMap";

  static std::unique_ptr<IDWeakMap> New(fenk::Arguments*) {
    return std::make_unique<IDWeakMap>();
  }

  static void BuildPrototype(fenk::ObjectTemplateBuilder<IDWeakMap> builder) {
    builder.SetMethod("set", &IDWeakMap::Set)
        .SetMethod("get", &IDWeakMap::Get)
        .SetMethod("has", &IDWeakMap::Has)
        .SetMethod("remove", &IDWeakMap::Remove)
        .SetMethod("clear", &IDWeakMap::Clear);
  }
};

void Initialize(fenk::Dictionary exports) {
  exports.Set("IDWeakMap",
              fenk::CreateConstructor<IDWeakMap>(exports.isolate()));
}

const BuiltinModule kModule("ulvo_common_id_weak_map", Initialize);

}  // namespace
}  // namespace ulvo::api

// The payload of a channel message, read as the parameter lists that messages
// declare: every Reader type, records with and without a check, nesting.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ipc/message.h"

namespace {

struct Region {
  bool draggable;
  base::Rect bounds;
  static constexpr std::tuple kFields{&Region::draggable, &Region::bounds};
};

struct Checked {
  int32_t first = 0;
  int32_t last = 0;
  std::vector<std::string> names;
  bool IsWellFormed() const { return first <= last; }
  static constexpr std::tuple kFields{&Checked::first, &Checked::last,
                                      &Checked::names};
};

template <typename... Params>
void Try(std::string_view payload) {
  const auto write = [](const auto& params) {
    return std::apply(
        [](const auto&... each) { return ipc::internal::Serialize(each...); },
        params);
  };
  // What was read writes bytes that read back to the same. (Not to the bytes
  // read: a dictionary sorts its keys, and drops repeated ones.)
  if (const auto params = ipc::internal::Deserialize<Params...>(payload)) {
    const std::string once = write(*params);
    const auto again = ipc::internal::Deserialize<Params...>(once);
    if (!again || write(*again) != once) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view payload(reinterpret_cast<const char*>(data), size);
  Try<base::Value>(payload);
  Try<int32_t, std::string, std::u16string>(payload);
  Try<bool, base::Size, base::Rect, double>(payload);
  Try<std::vector<Region>>(payload);
  Try<std::vector<Checked>, uint64_t>(payload);
  Try<std::vector<std::vector<base::Value>>>(payload);
  Try<std::string, base::Value, std::vector<std::u16string>>(payload);
  return 0;
}

// The payload of a channel message, read as the parameter lists that messages
// declare: every Reader type, records with and without a check, nesting.

#include <cstdint>
#include <cstring>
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

// A list of more values than a payload may expand to, one byte each, is
// refused: a page once stalled the main process for 20 s with 134 million.
// Too long to mutate, so it is checked once.
void CheckValueBound() {
  constexpr uint32_t kCount = ipc::Reader::kMaxValues + 1;
  std::string payload(sizeof kCount + kCount, '\0');
  std::memcpy(payload.data(), &kCount, sizeof kCount);
  if (ipc::internal::Deserialize<base::ListValue>(payload)) __builtin_trap();
  payload = ipc::internal::Serialize(base::ListValue(kCount - 1));
  if (!ipc::internal::Deserialize<base::ListValue>(payload)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  [[maybe_unused]] static const bool checked = (CheckValueBound(), true);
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

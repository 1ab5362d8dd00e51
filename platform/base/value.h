// Value trees: null, boolean, integer, double, string, binary, list and
// dictionary. Dictionaries keep their keys in ascending byte order.

#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>

namespace base {

using Value = nlohmann::json;
using ListValue = Value::array_t;
using DictionaryValue = Value::object_t;

// The value as a T, if it is one. Nothing is coerced, except that an integer
// also counts as a double.
template <typename T>
std::optional<T> GetAs(const Value& value) {
  bool matches;
  if constexpr (std::same_as<T, bool>) {
    matches = value.is_boolean();
  } else if constexpr (std::integral<T>) {
    matches = value.is_number_unsigned()
                  ? std::in_range<T>(value.get<uint64_t>())
                  : value.is_number_integer() &&
                        std::in_range<T>(value.get<int64_t>());
  } else if constexpr (std::same_as<T, double>) {
    matches = value.is_number();
  } else {
    static_assert(std::same_as<T, std::string>);
    matches = value.is_string();
  }
  if (!matches) return std::nullopt;
  return value.get<T>();
}

// The entry `key` as a T, if `dictionary` is one and has such an entry.
template <typename T>
std::optional<T> Find(const Value& dictionary, std::string_view key) {
  const auto entry = dictionary.find(key);
  return entry == dictionary.end() ? std::nullopt : GetAs<T>(*entry);
}

}  // namespace base

// The wire form of message parameters. Both ends are this same executable on
// one machine, so numbers travel in its byte order.
//
// A record takes part by listing its fields:
//
//   struct Region {
//     bool draggable;
//     base::Rect bounds;
//     static constexpr std::tuple kFields{&Region::draggable, &Region::bounds};
//   };

#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/value.h"

namespace ipc {

template <typename T>
concept Number = std::is_arithmetic_v<T> && !std::same_as<T, bool>;

template <typename T>
concept Record = requires {
  T::kFields;
};

class Writer {
 public:
  std::string Take() { return std::move(bytes_); }

  void Write(Number auto number) { Append(&number, sizeof number); }
  void Write(std::same_as<bool> auto flag) { Write(int32_t{flag}); }
  void Write(const std::string& text) { WriteArray(text); }
  void Write(const std::u16string& text) { WriteArray(text); }
  void Write(const base::Size& size);
  void Write(const base::Rect& rect);
  void Write(const base::Value& value);

  template <typename T>
  void Write(const std::vector<T>& items) {
    Write(static_cast<uint32_t>(items.size()));
    for (const T& item : items) Write(item);
  }

  template <Record T>
  void Write(const T& record) {
    std::apply([&](auto... field) { (Write(record.*field), ...); }, T::kFields);
  }

 private:
  void Append(const void* data, size_t size) {
    bytes_.append(static_cast<const char*>(data), size);
  }

  void WriteArray(const auto& units) {
    Write(static_cast<uint32_t>(units.size()));
    Append(units.data(), units.size() * sizeof units[0]);
  }

  std::string bytes_;
};

// Trusts nothing: every Read answers false for bytes that no Writer produces,
// and allocates only as the bytes actually arrive.
class Reader {
 public:
  // What one payload may expand to: elements of lists and entries of
  // dictionaries, at every depth. One byte can be a value, which costs far
  // more as a tree and then as a script value, so the size limit alone bounds
  // nothing. A string or a binary counts once however long it is.
  static constexpr size_t kMaxValues = 1 << 22;

  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool AtEnd() const { return bytes_.empty(); }

  bool Read(Number auto* number) { return Consume(number, sizeof *number); }
  bool Read(bool* flag);
  bool Read(std::string* text) { return ReadArray(text); }
  bool Read(std::u16string* text) { return ReadArray(text); }
  bool Read(base::Size* size);
  bool Read(base::Rect* rect);
  bool Read(base::Value* value);

  template <typename T>
  bool Read(std::vector<T>* items) {
    uint32_t count;
    if (!Read(&count)) return false;
    for (items->clear(); count > 0; --count) {
      if (!CountValue() || !Read(&items->emplace_back())) return false;
    }
    return true;
  }

  // A record that has IsWellFormed() is read only if it answers true.
  template <Record T>
  bool Read(T* record) {
    const bool read = std::apply(
        [&](auto... field) { return (Read(&(record->*field)) && ...); },
        T::kFields);
    if constexpr (requires { record->IsWellFormed(); }) {
      return read && record->IsWellFormed();
    } else {
      return read;
    }
  }

 private:
  bool Consume(void* data, size_t size);
  bool CountValue() { return ++values_ <= kMaxValues; }
  bool ReadValueOfType(base::Value::value_t type, base::Value* value);
  bool ReadDictionary(base::DictionaryValue* dictionary);

  bool ReadArray(auto* units) {
    constexpr size_t kUnitSize = sizeof(*units->data());
    uint32_t count;
    if (!Read(&count) || count > bytes_.size() / kUnitSize) return false;
    units->resize(count);
    return Consume(units->data(), count * kUnitSize);
  }

  std::string_view bytes_;
  int depth_ = 0;
  size_t values_ = 0;
};

}  // namespace ipc

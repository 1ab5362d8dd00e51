// The header fields of a request or a response, in their order. Names are
// compared without regard to case.

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace net {

class HttpHeaders {
 public:
  struct Field {
    std::string name;
    std::string value;
  };

  // False for text that could end its line: it holds CR, LF or NUL.
  static bool IsValidValue(std::string_view value);

  // Both ignore a field that is not valid. Set replaces those of that name.
  void Add(std::string_view name, std::string_view value);
  void Set(std::string_view name, std::string_view value);
  void Remove(std::string_view name);
  // Removes the fields that describe one connection rather than the message.
  void RemoveHopByHop();

  // The first value of that name.
  std::optional<std::string> Get(std::string_view name) const;
  std::vector<std::string> GetAll(std::string_view name) const;

  // One line a field, each ending in CR LF.
  std::string ToString() const;

  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  std::vector<Field> fields_;
};

}  // namespace net

#include "platform/net/http_headers.h"

#include <glib.h>

#include <algorithm>

namespace net {
namespace {

auto HasName(std::string_view name) {
  return [name](const HttpHeaders::Field& field) {
    return std::ranges::equal(field.name, name, {}, g_ascii_tolower,
                              g_ascii_tolower);
  };
}

bool IsValidName(std::string_view name) {
  return !name.empty() && std::ranges::all_of(name, [](char c) {
    return g_ascii_isgraph(c) && c != ':';
  });
}

}  // namespace

bool HttpHeaders::IsValidValue(std::string_view value) {
  return value.find_first_of(std::string_view("\r\n\0", 3)) == value.npos;
}

void HttpHeaders::Add(std::string_view name, std::string_view value) {
  if (!IsValidName(name) || !IsValidValue(value)) return;
  fields_.push_back({std::string(name), std::string(value)});
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
  if (!IsValidValue(value)) return;
  Remove(name);
  Add(name, value);
}

void HttpHeaders::Remove(std::string_view name) {
  std::erase_if(fields_, HasName(name));
}

void HttpHeaders::RemoveHopByHop() {
  for (const char* name : {"Connection", "Keep-Alive", "Proxy-Connection",
                           "Trailer", "Transfer-Encoding", "Upgrade"}) {
    Remove(name);
  }
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
  const auto field = std::ranges::find_if(fields_, HasName(name));
  if (field == fields_.end()) return std::nullopt;
  return field->value;
}

std::vector<std::string> HttpHeaders::GetAll(std::string_view name) const {
  std::vector<std::string> values;
  for (const Field& field : fields_) {
    if (HasName(name)(field)) values.push_back(field.value);
  }
  return values;
}

std::string HttpHeaders::ToString() const {
  std::string text;
  for (const auto& [name, value] : fields_) {
    text.append(name).append(": ").append(value).append("\r\n");
  }
  return text;
}

}  // namespace net

// A parsed URL in canonical form. Text that does not parse makes an invalid
// URL, which keeps the text and has no parts.

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace base {

class Url {
 public:
  Url() = default;
  explicit Url(std::string_view text);

  // The local file that a file: URL names.
  std::optional<std::filesystem::path> ToFilePath() const;

  // Where `reference`, which may be relative, leads from here.
  Url Resolve(std::string_view reference) const;

  bool is_valid() const { return !scheme_.empty(); }
  const std::string& spec() const { return spec_; }

  // Without the user name and password, so fit for a log.
  std::string GetSpecWithoutLogin() const;
  // Also without the query, for a URL that carries a secret there.
  std::string GetSpecWithoutLoginAndQuery() const;

  // In lower case.
  const std::string& scheme() const { return scheme_; }
  // Without the brackets of an IPv6 address.
  const std::string& host() const { return host_; }
  // The scheme's default if the URL names none; -1 if there is no default.
  int port() const { return port_; }
  // Still percent-escaped.
  const std::string& path() const { return path_; }

  // Whether a server would be asked for the same: logins and fragments aside.
  bool IsSameResource(const Url& other) const;
  bool operator==(const Url& other) const { return spec_ == other.spec_; }

 private:
  std::string spec_;
  std::string scheme_;
  std::string host_;
  int port_ = -1;
  std::string path_;
};

}  // namespace base

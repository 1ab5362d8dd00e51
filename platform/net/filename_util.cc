#include "platform/net/filename_util.h"

#include <glib.h>

#include <algorithm>

#include "platform/net/internal/soup_headers.h"

namespace net {
namespace {

// Linux refuses longer names.
constexpr size_t kMaxNameBytes = 255;

std::string GetDispositionFileName(const std::string& content_disposition) {
  if (content_disposition.empty()) return "";
  const SoupHeadersPtr headers(
      soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE));
  soup_message_headers_replace(headers.get(), "Content-Disposition",
                               content_disposition.c_str());
  char* disposition = nullptr;
  GHashTable* params = nullptr;
  // Decodes the RFC 5987 form "filename*" into "filename" as well.
  if (!soup_message_headers_get_content_disposition(headers.get(), &disposition,
                                                    &params)) {
    return "";
  }
  const base::GCharPtr owned_disposition(disposition);
  const base::CPtr<GHashTable, g_hash_table_destroy> owned_params(params);
  const auto* name =
      static_cast<const char*>(g_hash_table_lookup(params, "filename"));
  return name ? name : "";
}

std::string GetLastPathSegment(const base::Url& url) {
  const std::string& path = url.path();
  // Such as that of data:, which has no segments.
  if (!path.starts_with('/')) return "";
  const std::string segment = path.substr(path.rfind('/') + 1);
  const base::GCharPtr unescaped(
      g_uri_unescape_string(segment.c_str(), nullptr));
  return unescaped ? unescaped.get() : "";
}

// What is left of `name` once it is a safe name for a file of its own, which
// may be empty.
std::string ToSafeBaseName(std::string name) {
  // A server may offer a path of either kind of separator.
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::ranges::replace_if(
      name, [](unsigned char c) { return c < 0x20 || c == 0x7f; }, '_');
  // Leading dots would hide the file, and trailing ones and spaces are lost on
  // the file systems of other desktops.
  const size_t first = name.find_first_not_of(" .");
  if (first == std::string::npos) return "";
  name.erase(0, first);
  name.erase(name.find_last_not_of(" .") + 1);
  if (!g_utf8_validate(name.data(), name.size(), nullptr)) {
    const base::GCharPtr valid(g_utf8_make_valid(name.data(), name.size()));
    name = valid.get();
  }
  if (name.size() > kMaxNameBytes) {
    // Keeps the extension, and cuts between characters.
    const size_t dot = name.rfind('.');
    const std::string extension =
        dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot)
                                                            : "";
    const char* stem = name.c_str();
    const char* end = stem + kMaxNameBytes - extension.size();
    while (end > stem && (*end & 0xc0) == 0x80) --end;
    name = std::string(stem, end) + extension;
  }
  return name;
}

}  // namespace

std::string GenerateFileName(const base::Url& url,
                             const std::string& content_disposition,
                             const std::string& suggested_name) {
  for (const std::string& candidate :
       {GetDispositionFileName(content_disposition), suggested_name,
        GetLastPathSegment(url), url.host()}) {
    if (std::string name = ToSafeBaseName(candidate); !name.empty()) {
      return name;
    }
  }
  return "download";
}

}  // namespace net

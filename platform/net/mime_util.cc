/*
 * Finds MIME types by file extension or by content. A fixed table comes before GIO's database for
 * extensions, while sniffing relies on GIO and reduces its many text types to plain text.
 */
#include "platform/net/mime_util.h"

#include <gio/gio.h>

#include "platform/base/glib_ptr.h"
#include "platform/base/strings.h"

namespace net {
namespace {

// What pages depend on, whatever the desktop's database says.
constexpr std::pair<std::string_view, const char*> kWebTypes[] = {
    {".css", "text/css"},          {".htm", "text/html"},
    {".html", "text/html"},        {".js", "application/javascript"},
    {".json", "application/json"}, {".mjs", "application/javascript"},
    {".svg", "image/svg+xml"},     {".svgz", "image/svg+xml"},
    {".wasm", "application/wasm"}, {".xhtml", "application/xhtml+xml"},
    {".xml", "text/xml"},
};

}  // namespace

std::string GetMimeTypeFromFile(const std::filesystem::path& path) {
  const std::string extension = base::ToLowerAscii(path.extension().native());
  for (const auto& [known, type] : kWebTypes) {
    if (known == extension) return type;
  }
  // Only the extension is passed on, so the rest of the name has no influence: both notes.gz and
  // a.tar.gz are looked up as "file.gz". An unknown type gives an empty string.
  const base::GCharPtr type(
      g_content_type_guess(("file" + extension).c_str(), nullptr, 0, nullptr));
  return g_content_type_is_unknown(type.get()) ? "" : type.get();
}

std::string SniffMimeType(std::string_view data) {
  if (data.empty()) return "text/plain";
  // C source, for instance, comes out as text/plain, while HTML, XML and types derived from XML,
  // such as SVG, keep their own.
  const base::GCharPtr type(g_content_type_guess(
      nullptr, reinterpret_cast<const guchar*>(data.data()), data.size(),
      nullptr));
  // The desktop tells apart many kinds of source code; the engine shows none.
  const bool is_text = g_content_type_is_a(type.get(), "text/plain") &&
                       !g_content_type_is_a(type.get(), "application/xml") &&
                       !g_content_type_equals(type.get(), "text/html");
  return is_text ? "text/plain" : type.get();
}

}  // namespace net

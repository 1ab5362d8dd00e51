#include "services/printing/print_settings.h"

#include <algorithm>
#include <atomic>

#include "platform/print/paper_sizes.h"

namespace printing {
namespace {

template <typename T>
bool ReadOptional(const base::Value& settings, const char* key, T* out) {
  const auto found = settings.find(key);
  if (found == settings.end() || found->is_null()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) return false;
  } else if constexpr (std::is_same_v<T, int>) {
    if (!found->is_number_integer()) return false;
  } else {
    if (!found->is_string()) return false;
  }
  *out = found->get<T>();
  return true;
}

}  // namespace

std::optional<PrintPagesParams> ReadJobSettings(const base::Value& settings,
                                                std::string* error) {
  if (!settings.is_object() || settings.empty()) {
    *error = "No print settings";
    return std::nullopt;
  }
  PrintPagesParams result;
  PrintParams& params = result.params;
  std::string media = "iso_a4";
  if (!ReadOptional(settings, "mediaSize", &media) ||
      !ReadOptional(settings, "landscape", &params.landscape) ||
      !ReadOptional(settings, "marginsType", &params.margins_type) ||
      !ReadOptional(settings, "shouldPrintBackgrounds",
                    &params.should_print_backgrounds) ||
      !ReadOptional(settings, "shouldPrintSelectionOnly",
                    &params.selection_only)) {
    *error = "A print setting has the wrong type";
    return std::nullopt;
  }
  const auto paper = print::PaperSizeNamed(media);
  if (!paper) {
    *error = "Unknown paper size " + media;
    return std::nullopt;
  }
  params.paper_width = paper->width;
  params.paper_height = paper->height;
  if (params.margins_type < 0 || params.margins_type > 2) {
    *error = "Unknown margins type";
    return std::nullopt;
  }
  const double margin = params.margins_type == 0 ? kDefaultMargin : 0;
  params.margin_top = params.margin_right = params.margin_bottom =
      params.margin_left = margin;

  const auto ranges = settings.find("pageRange");
  if (ranges != settings.end() && !ranges->is_null()) {
    if (!ranges->is_array()) {
      *error = "The page ranges are no list";
      return std::nullopt;
    }
    for (const auto& range : *ranges) {
      const auto from = range.is_object() ? range.find("from") : range.end();
      const auto to = range.is_object() ? range.find("to") : range.end();
      if (from == range.end() || to == range.end() ||
          !from->is_number_integer() || !to->is_number_integer()) {
        *error = "A page range lacks its whole numbers";
        return std::nullopt;
      }
      // Bounded before it is expanded; pages before the first are dropped.
      const int64_t first = std::max<int64_t>(from->get<int64_t>(), 0);
      const int64_t last =
          std::min<int64_t>(to->get<int64_t>(), kMaxPageNumber);
      for (int64_t page = first; page <= last; ++page)
        result.pages.push_back(int(page));
    }
  }
  return result;
}

int NewDocumentCookie() {
  static std::atomic<int> last_cookie = 0;
  return ++last_cookie;
}

}  // namespace printing

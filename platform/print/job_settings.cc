#include "platform/print/job_settings.h"

#include <algorithm>

#include "platform/print/paper_sizes.h"

namespace print {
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

std::optional<PrintSettings> ReadJobSettings(const base::Value& job_settings,
                                             std::string* error) {
  if (!job_settings.is_object() || job_settings.empty()) {
    *error = "No print settings";
    return std::nullopt;
  }
  PrintSettings settings;
  settings.paper_name = "iso_a4";
  if (!ReadOptional(job_settings, "mediaSize", &settings.paper_name) ||
      !ReadOptional(job_settings, "landscape", &settings.landscape) ||
      !ReadOptional(job_settings, "marginsType", &settings.margin_type) ||
      !ReadOptional(job_settings, "shouldPrintBackgrounds",
                    &settings.should_print_backgrounds) ||
      !ReadOptional(job_settings, "shouldPrintSelectionOnly",
                    &settings.selection_only)) {
    *error = "A print setting has the wrong type";
    return std::nullopt;
  }
  const auto paper = PaperSizeNamed(settings.paper_name);
  if (!paper) {
    *error = "Unknown paper size " + settings.paper_name;
    return std::nullopt;
  }
  if (settings.margin_type < 0 || settings.margin_type > 2) {
    *error = "Unknown margins type";
    return std::nullopt;
  }
  // No printer takes part: the whole paper is printable.
  settings.page_setup_device_units =
      MakeDevicePageSetup(settings.landscape ? paper->height : paper->width,
                          settings.landscape ? paper->width : paper->height, {},
                          settings.margin_type, settings.dpi);

  const auto ranges = job_settings.find("pageRange");
  if (ranges != job_settings.end() && !ranges->is_null()) {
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
      // Bounded before anything expands them; pages before the first are
      // dropped.
      const int64_t first = std::max<int64_t>(from->get<int64_t>(), 0);
      const int64_t last =
          std::min<int64_t>(to->get<int64_t>(), kMaxPageNumber);
      if (first <= last) settings.ranges.push_back({int(first), int(last)});
    }
  }
  return settings;
}

}  // namespace print

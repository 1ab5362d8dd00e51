#include "ulvo/browser/web_dialog_helper.h"

#include "platform/base/mime_extensions.h"
#include "ulvo/browser/pref_names.h"
#include "ulvo/browser/ui/file_dialog.h"
#include "ulvo/browser/ulvo_browser_context.h"

namespace ulvo {
namespace {

using Mode = engine::FileChooserParams::Mode;

// Each MIME type costs a search of the database, and a page may list any
// number.
constexpr size_t kMaxAcceptTypes = 256;

std::vector<file_dialog::Filter> FiltersFromAcceptTypes(
    const std::vector<std::string>& types) {
  if (types.size() > kMaxAcceptTypes) return {};
  std::vector<std::string> extensions;
  for (const std::string& type : types) {
    const std::vector<std::string> more =
        type.starts_with('.') ? std::vector{type.substr(1)}
                              : base::GetExtensionsForMimeType(type);
    extensions.insert(extensions.end(), more.begin(), more.end());
  }
  if (extensions.empty()) return {};
  return {{.extensions = extensions}};
}

int OpenPropertiesOf(Mode mode) {
  if (mode == Mode::kUploadFolder) return file_dialog::kOpenDirectory;
  return mode == Mode::kOpenMultiple ? file_dialog::kMultiSelections : 0;
}

quellmark::PrefService& PrefsOf(engine::Page& page) {
  return static_cast<UlvoBrowserContext&>(page.browser_context()).prefs();
}

}  // namespace

void ShowFileChooser(engine::Page& page, NativeWindow* window,
                     const engine::FileChooserParams& params,
                     engine::FileChooserCallback callback) {
  const file_dialog::Settings settings = {
      .parent = window,
      .default_path =
          PrefsOf(page).GetFilePath(prefs::kSelectFileLastDirectory),
      .filters = FiltersFromAcceptTypes(params.accept_types),
  };
  file_dialog::ShowOpenDialog(
      settings, OpenPropertiesOf(params.mode),
      [page = page.GetWeakPtr(), callback = std::move(callback)](
          bool chosen, const file_dialog::Paths& paths) {
        if (chosen && page) {
          PrefsOf(*page).SetFilePath(prefs::kSelectFileLastDirectory,
                                     paths.front().parent_path());
        }
        callback(paths);
      });
}

}  // namespace ulvo

#include <algorithm>

#include "platform/base/strings.h"
#include "platform/desktop/file_dialog.h"
#include "ulvo/browser/ui/file_dialog.h"
#include "ulvo/browser/ui/modal_dialog.h"

namespace file_dialog {
namespace {

using desktop::FileDialog;

bool MatchesAll(const Filter& filter) {
  return filter.extensions.empty() ||
         std::ranges::count(filter.extensions, "*");
}

bool Matches(const Filter& filter, std::string_view file_name) {
  const std::string name = base::ToLowerAscii(file_name);
  return MatchesAll(filter) ||
         std::ranges::any_of(filter.extensions, [&](const auto& extension) {
           return name.ends_with('.' + base::ToLowerAscii(extension));
         });
}

void SetFileTypes(std::vector<Filter> filters, FileDialog::Options& options) {
  if (filters.empty()) filters.push_back({"All Files (*.*)", {"*"}});
  for (const Filter& filter : filters) {
    options.types.push_back({
        .label = filter.name.empty() ? "Supported Files" : filter.name,
        .matches = std::bind_front(Matches, filter),
        .suffix = MatchesAll(filter) ? "" : '.' + filter.extensions.front(),
    });
  }
  const auto narrow = std::ranges::find_if_not(filters, MatchesAll);
  if (narrow != filters.end()) options.selected_type = narrow - filters.begin();
}

std::shared_ptr<FileDialog> CreateDialog(const Settings& settings,
                                         FileDialog::Options options) {
  options.title = settings.title;
  // A path that ends in a separator has no file name anyway.
  const Path& path = settings.default_path;
  if (std::error_code error; std::filesystem::is_directory(path, error)) {
    options.folder = path;
  } else {
    options.folder = path.parent_path();
    options.file_name = path.filename();
  }
  if (options.action != FileDialog::Action::kPickFolder) {
    SetFileTypes(settings.filters, options);
  }
  return std::make_shared<FileDialog>(std::move(options));
}

auto CreateOpenDialog(const Settings& settings, int properties) {
  return CreateDialog(
      settings,
      {.action = properties & kOpenDirectory ? FileDialog::Action::kPickFolder
                                             : FileDialog::Action::kOpen,
       .multiple = (properties & kMultiSelections) != 0});
}

auto CreateSaveDialog(const Settings& settings) {
  return CreateDialog(settings, {.action = FileDialog::Action::kSave});
}

}  // namespace

std::optional<Paths> ShowOpenDialogSync(const Settings& settings,
                                        int properties) {
  const auto dialog = CreateOpenDialog(settings, properties);
  ulvo::RunModalDialog(*dialog, settings.parent);
  if (dialog->paths().empty()) return std::nullopt;
  return dialog->paths();
}

std::optional<Path> ShowSaveDialogSync(const Settings& settings) {
  const auto dialog = CreateSaveDialog(settings);
  ulvo::RunModalDialog(*dialog, settings.parent);
  if (dialog->paths().empty()) return std::nullopt;
  return dialog->paths().front();
}

void ShowOpenDialog(const Settings& settings, int properties,
                    OpenCallback callback) {
  const auto dialog = CreateOpenDialog(settings, properties);
  ulvo::ShowModalDialog(dialog, settings.parent,
                        [dialog, callback = std::move(callback)] {
                          callback(!dialog->paths().empty(), dialog->paths());
                        });
}

void ShowSaveDialog(const Settings& settings, SaveCallback callback) {
  const auto dialog = CreateSaveDialog(settings);
  ulvo::ShowModalDialog(
      dialog, settings.parent, [dialog, callback = std::move(callback)] {
        const bool chosen = !dialog->paths().empty();
        callback(chosen, chosen ? dialog->paths().front() : Path());
      });
}

}  // namespace file_dialog

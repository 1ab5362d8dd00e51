/*
 * Shows a GTK file chooser and checks the user's choice before the dialog may close. Build sets
 * the chooser up from options_; OnResponse then passes the chosen paths to AcceptToOpen or
 * AcceptToSave. Where one of them has something to tell or ask, it shows prompt_ above the chooser
 * and returns false, which keeps the chooser open. paths_ is set only when a choice is final, so
 * it stays empty after a cancel.
 */
#include "platform/desktop/file_dialog.h"

#include "platform/base/glib_ptr.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/toolkit_text.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Ties a filter to its FileType: NewFilter stores the pointer under this key and GetSelectedType
// reads it.
constexpr char kTypeKey[] = "vantorin-file-type";
constexpr auto kStandard = MessageDialog::Button::Style::kStandard;

// The table of these is indexed by the enum's value, so its rows must keep the order of
// FileDialog::Action.
struct ActionTraits {
  GtkFileChooserAction action;
  const char* title;
  const char* button;
};

// By FileDialog::Action.
constexpr ActionTraits kActions[] = {
    {GTK_FILE_CHOOSER_ACTION_OPEN, "Open", "_Open"},
    {GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "Select Folder", "_Select"},
    {GTK_FILE_CHOOSER_ACTION_SAVE, "Save As", "_Save"},
};

// A file name may hold bytes that are not UTF-8, which GTK text must be. The result is for display
// and may not lead back to the file.
std::string ToDisplayName(const fs::path& path) {
  return base::GCharPtr(g_filename_display_name(path.filename().c_str())).get();
}

GtkFileFilter* NewFilter(const FileDialog::FileType& type) {
  GtkFileFilter* filter = gtk_file_filter_new();
  gtk_file_filter_set_name(filter, type.label.c_str());
  // The filter outlives the caller's reference, so it gets a copy of its own, which GTK deletes
  // through the last callback when the filter goes.
  auto* copy = new FileDialog::FileType(type);
  gtk_file_filter_add_custom(
      filter, GTK_FILE_FILTER_DISPLAY_NAME,
      [](const GtkFileFilterInfo* file, gpointer type) -> gboolean {
        return static_cast<decltype(copy)>(type)->matches(file->display_name);
      },
      copy, [](gpointer type) { delete static_cast<decltype(copy)>(type); });
  // Stored without a destroy function, because the custom filter already owns the copy and a
  // second one would delete it twice.
  g_object_set_data(G_OBJECT(filter), kTypeKey, copy);
  return filter;
}

const FileDialog::FileType* GetSelectedType(GtkFileChooser* chooser) {
  GtkFileFilter* filter = gtk_file_chooser_get_filter(chooser);
  if (!filter) return nullptr;
  return static_cast<FileDialog::FileType*>(
      g_object_get_data(G_OBJECT(filter), kTypeKey));
}

void SetStartingPoint(GtkFileChooser* chooser,
                      const FileDialog::Options& options) {
  std::error_code error;
  const fs::path folder = fs::absolute(options.folder, error);
  const fs::path file = folder / options.file_name;
  const bool saving = options.action == FileDialog::Action::kSave;
  if (saving) {
    // Set before the folder is checked, so the suggested name appears even if the folder is of no
    // use.
    gtk_file_chooser_set_current_name(chooser, ToDisplayName(file).c_str());
  }
  if (!fs::is_directory(folder, error)) return;
  if (!saving && fs::is_regular_file(file, error)) {
    // This also moves the chooser to the file's folder, so no separate call is needed.
    gtk_file_chooser_set_filename(chooser, file.c_str());
  } else {
    gtk_file_chooser_set_current_folder(chooser, folder.c_str());
  }
}

std::vector<fs::path> GetSelectedPaths(GtkFileChooser* chooser) {
  const base::CPtr<GSList, g_slist_free> names(
      gtk_file_chooser_get_filenames(chooser));
  std::vector<fs::path> paths;
  for (GSList* link = names.get(); link; link = link->next) {
    // g_slist_free releases only the links; each name is freed here, once its path has been made.
    paths.emplace_back(base::GCharPtr(static_cast<char*>(link->data)).get());
  }
  return paths;
}

}  // namespace

View* FileDialog::Build() {
  const ActionTraits& traits = kActions[static_cast<int>(options_.action)];
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      options_.title.empty() ? ToolkitText(traits.title)
                             : options_.title.c_str(),
      nullptr, traits.action, ToolkitText("_Cancel"), GTK_RESPONSE_CANCEL,
      ToolkitText(traits.button), GTK_RESPONSE_ACCEPT, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);

  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, options_.multiple);
  for (size_t i = 0; i < options_.types.size(); ++i) {
    GtkFileFilter* filter = NewFilter(options_.types[i]);
    gtk_file_chooser_add_filter(chooser, filter);
    // An index past the last type matches no filter, and the choice is left to GTK.
    if (i == options_.selected_type) {
      gtk_file_chooser_set_filter(chooser, filter);
    }
  }
  SetStartingPoint(chooser, options_);
  return ToView(dialog);
}

bool FileDialog::OnResponse(int response) {
  if (response != GTK_RESPONSE_ACCEPT) return true;
  std::vector<fs::path> paths = GetSelectedPaths(GTK_FILE_CHOOSER(view()));
  // An accept without a local path keeps the dialog open.
  if (paths.empty()) return false;
  return options_.action == Action::kSave ? AcceptToSave(paths.front())
                                          : AcceptToOpen(std::move(paths));
}

// GTK accepts any name that the user types.
bool FileDialog::AcceptToOpen(std::vector<fs::path> paths) {
  for (const fs::path& path : paths) {
    // A path that cannot be examined also counts as missing, since exists returns false on an
    // error.
    if (std::error_code error; fs::exists(path, error)) continue;
    // Assigning destroys the prompt of an earlier attempt, if any, without calling back.
    prompt_ = std::make_unique<MessageDialog>(MessageDialog::Options{
        .title = "File Not Found",
        .text = "There is no file named “" + ToDisplayName(path) + "”.",
        .icon = MessageDialog::Icon::kWarning,
        .buttons = {{0, "_OK", kStandard}},
    });
    prompt_->Show(view(), nullptr);
    return false;
  }
  paths_ = std::move(paths);
  return true;
}

// GTK's own question would be about the name before its suffix is added.
bool FileDialog::AcceptToSave(fs::path path) {
  const FileType* type = GetSelectedType(GTK_FILE_CHOOSER(view()));
  // With a type that matches names ending in .png, "photo" becomes "photo.png" and "photo.jpg"
  // becomes "photo.jpg.png".
  if (type && !type->matches(path.filename().native())) path += type->suffix;
  // symlink_status does not follow links, so a link whose target is gone still counts as a file in
  // the way.
  if (std::error_code error; !fs::exists(fs::symlink_status(path, error))) {
    paths_ = {path};
    return true;
  }
  enum { kKeep, kReplace };
  prompt_ = std::make_unique<MessageDialog>(MessageDialog::Options{
      .title = "Confirm Save As",
      .text = "A file named “" + ToDisplayName(path) +
              "” already exists. Do you want to replace it?",
      .icon = MessageDialog::Icon::kWarning,
      .buttons = {{kKeep, "_Cancel", kStandard},
                  {kReplace, "_Replace", kStandard}},
      .default_id = kKeep,
  });
  // The answer comes after OnResponse has returned false, so this has to close the chooser itself.
  // The path is captured by value because the parameter is gone by then. `this` is still valid, as
  // destroying the dialog destroys prompt_, which then makes no call.
  prompt_->Show(view(), [this, path] {
    if (prompt_->chosen_id() != kReplace) return;
    paths_ = {path};
    // Must come last: it runs the caller's on_closed, which may destroy this dialog.
    Close();
  });
  return false;
}

}  // namespace desktop

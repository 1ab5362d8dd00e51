/*
 * Rewrites the shared recently-used.xbel file in place of a running manager: both public functions
 * hand a callback to EditList, which loads the list, lets the callback change it and saves it
 * before returning. Nothing is cached between calls, so each one starts from what is on disk.
 * Entries are keyed by file URI and name the applications that registered them, which lets
 * clearing spare those of other programs.
 */
#include "platform/desktop/recent_documents.h"

#include <gio/gio.h>

#include <functional>

#include "platform/base/glib_ptr.h"
#include "platform/base/process.h"

namespace desktop {
namespace {

// GtkRecentManager would write later, from the main loop, and so lose what is
// added just before the exit. It watches the file, as file managers do.
void EditList(const std::function<void(GBookmarkFile*)>& edit) {
  const std::filesystem::path folder = g_get_user_data_dir();
  const auto file = folder / "recently-used.xbel";
  const base::CPtr<GBookmarkFile, g_bookmark_file_free> list(
      g_bookmark_file_new());
  std::error_code ignored;
  // A missing or zero-length file fails to load too, but then the edit goes on with an empty list
  // and creates the file.
  if (!g_bookmark_file_load_from_file(list.get(), file.c_str(), nullptr) &&
      std::filesystem::exists(file, ignored) &&
      !std::filesystem::is_empty(file, ignored)) {
    return;  // What cannot be read is not ours to replace.
  }
  edit(list.get());

  const base::GCharPtr text(
      g_bookmark_file_to_data(list.get(), nullptr, nullptr));
  if (!text) return;
  g_mkdir_with_parents(folder.c_str(), 0700);
  // The text goes to a temporary file that is renamed into place, so a reader sees the old list or
  // the new one, never half of it.
  g_file_set_contents_full(file.c_str(), text.get(), -1,
                           G_FILE_SET_CONTENTS_CONSISTENT, 0600, nullptr);
}

}  // namespace

void AddRecentDocument(const std::string& app_id,
                       const std::filesystem::path& path) {
  const base::GObjectPtr<GFile> file(g_file_new_for_path(path.c_str()));
  const base::GObjectPtr<GFileInfo> info(
      g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
  if (!info) return;
  const base::GCharPtr uri(g_file_get_uri(file.get()));
  const base::GCharPtr program(
      g_shell_quote(base::GetExecutablePath().c_str()));
  // Quoting keeps a program path with spaces in one piece: '/opt/my app/run' %f.
  const std::string command = std::string(program.get()) + " %f";
  EditList([&](GBookmarkFile* list) {
    g_bookmark_file_set_mime_type(list, uri.get(),
                                  g_file_info_get_content_type(info.get()));
    g_bookmark_file_add_application(list, uri.get(), app_id.c_str(),
                                    command.c_str());
  });
}

void ClearRecentDocuments(const std::string& app_id) {
  using Strings = base::CPtr<char*, g_strfreev>;
  EditList([&](GBookmarkFile* list) {
    const Strings uris(g_bookmark_file_get_uris(list, nullptr));
    for (char** uri = uris.get(); *uri; ++uri) {
      if (!g_bookmark_file_has_application(list, *uri, app_id.c_str(), nullptr))
        continue;
      g_bookmark_file_remove_application(list, *uri, app_id.c_str(), nullptr);
      const Strings others(
          g_bookmark_file_get_applications(list, *uri, nullptr, nullptr));
      // An item without applications would belong to nobody, so it goes with its last one.
      if (!*others) g_bookmark_file_remove_item(list, *uri, nullptr);
    }
  });
}

}  // namespace desktop

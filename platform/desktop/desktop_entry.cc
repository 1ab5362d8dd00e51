/*
 * Rewrites the user's .desktop file so that the application's icon menu offers the given actions.
 * SetLauncherActions works on a key file in memory: it loads or creates the entry, strips the old
 * actions, adds a group for each new one, and only then writes the result. An early return
 * therefore leaves the file on disk as it was.
 */
#include "platform/desktop/desktop_entry.h"

#include <glib.h>

#include <optional>

#include "platform/base/files.h"
#include "platform/base/glib_ptr.h"
#include "platform/base/process.h"
#include "platform/base/strings.h"

namespace desktop {
namespace {

using KeyFilePtr = base::CPtr<GKeyFile, g_key_file_unref>;
using Strings = base::CPtr<char*, g_strfreev>;

constexpr char kMainGroup[] = "Desktop Entry";
constexpr char kActionPrefix[] = "Desktop Action ";

// One word of an Exec line, with no character left that means anything there.
std::string QuoteWord(std::string_view word) {
  std::string quoted = "\"";
  for (const char c : word) {
    // Inside double quotes these four need a backslash. A percent sign would start a field code
    // and is doubled instead, so 50% becomes "50%%".
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  return quoted + '"';
}

std::optional<std::string> GetCommand(const LauncherAction& action) {
  if (action.program.empty()) return std::nullopt;
  std::string command = QuoteWord(action.program.native());
  // g_shell_parse_argv reports text without words as an error, so blank arguments must not reach
  // it.
  if (base::TrimWhitespace(action.arguments).empty()) return command;
  Strings words;
  if (!g_shell_parse_argv(action.arguments.c_str(), nullptr,
                          base::OutPtr(words), nullptr)) {
    return std::nullopt;
  }
  // Quoting each word again carries it from shell syntax to Exec syntax: --open 'my file' becomes
  // "--open" "my file".
  for (char** word = words.get(); *word; ++word)
    command += ' ' + QuoteWord(*word);
  return command;
}

void SetKey(GKeyFile* entry, const std::string& group, const char* key,
            const std::string& value) {
  // An empty value adds no key, but would also leave one that is already there.
  if (value.empty()) return;
  // GLib escapes the value for the file format on top of QuoteWord: a backslash is stored as two
  // and read back as one.
  g_key_file_set_string(entry, group.c_str(), key, value.c_str());
}

// The user's file hides an installed one, so it has to start as its copy.
KeyFilePtr LoadOrCreate(const std::filesystem::path& file,
                        const std::string& app_id,
                        const std::string& app_name) {
  KeyFilePtr entry(g_key_file_new());
  // The user's data folder is searched before the system's, so an earlier result of this code is
  // found first. Without the flag, translated keys for other languages would be lost when the
  // entry is written back.
  if (g_key_file_load_from_data_dirs(entry.get(), file.c_str(), nullptr,
                                     G_KEY_FILE_KEEP_TRANSLATIONS, nullptr)) {
    return entry;
  }
  entry.reset(g_key_file_new());
  SetKey(entry.get(), kMainGroup, "Type", "Application");
  SetKey(entry.get(), kMainGroup, "Name", app_name);
  SetKey(entry.get(), kMainGroup, "Exec",
         QuoteWord(base::GetExecutablePath().native()));
  SetKey(entry.get(), kMainGroup, "StartupWMClass", app_id);
  SetKey(entry.get(), kMainGroup, "NoDisplay", "true");
  return entry;
}

void RemoveActions(GKeyFile* entry) {
  g_key_file_remove_key(entry, kMainGroup, "Actions", nullptr);
  const Strings groups(g_key_file_get_groups(entry, nullptr));
  // The list is a copy, so groups can be removed while it is walked.
  for (char** group = groups.get(); *group; ++group) {
    if (g_str_has_prefix(*group, kActionPrefix))
      g_key_file_remove_group(entry, *group, nullptr);
  }
}

}  // namespace

std::string GetDesktopEntryName(const std::string& app_id) {
  return base::PercentEscape(app_id, " %/") + ".desktop";
}

void SetLauncherActions(const std::string& app_id, const std::string& app_name,
                        const std::vector<LauncherAction>& actions) {
  const auto file =
      std::filesystem::path("applications") / GetDesktopEntryName(app_id);
  const KeyFilePtr entry = LoadOrCreate(file, app_id, app_name);
  RemoveActions(entry.get());

  std::string names;
  for (int number = 0; const LauncherAction& action : actions) {
    const auto command = GetCommand(action);
    // One action without a usable command abandons the whole update, before anything is written.
    if (!command) return;
    const std::string name = "task-" + std::to_string(number++);
    const std::string group = kActionPrefix + name;
    SetKey(entry.get(), group, "Name", action.title);
    SetKey(entry.get(), group, "Exec", *command);
    SetKey(entry.get(), group, "Icon", action.icon_path);
    SetKey(entry.get(), group, "X-Comment", action.description);
    names += name + ';';
  }
  // Two actions give "task-0;task-1;". With none, SetKey skips the empty list, and the key stays
  // removed.
  SetKey(entry.get(), kMainGroup, "Actions", names);

  const base::GCharPtr text(g_key_file_to_data(entry.get(), nullptr, nullptr));
  // This goes to the user's folder even if the entry was loaded from a system one.
  base::WriteFileAtomically(g_get_user_data_dir() / file, text.get());
}

}  // namespace desktop

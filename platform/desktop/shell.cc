/*
 * Opens files and URLs with their default programs, and reaches the application chooser, the file
 * manager, the trash and the X bell. LaunchFile, LaunchUrl and the chooser dialog find a handler
 * in different ways, then all pass it to Launch with a single URI. The remaining functions stand
 * apart from that path and from each other.
 */
#include "platform/desktop/shell.h"

#include <gio/gdesktopappinfo.h>
#include <unistd.h>

#include "platform/base/glib_ptr.h"
#include "platform/desktop/dialog.h"
#include "platform/desktop/internal/dbus.h"
#include "platform/desktop/internal/gtk_view.h"
#include "platform/desktop/internal/xcb_connection.h"

namespace desktop {
namespace {

using base::GObjectPtr;
using std::filesystem::path;
using ErrorPtr = base::CPtr<GError, g_error_free>;

constexpr char kFileManager[] = "org.freedesktop.FileManager1";
constexpr char kFileManagerPath[] = "/org/freedesktop/FileManager1";

GObjectPtr<GFile> ToFile(const path& file) {
  return GObjectPtr<GFile>(g_file_new_for_path(file.c_str()));
}

std::string ToUri(const path& file) {
  return base::GCharPtr(g_file_get_uri(ToFile(file).get())).get();
}

LaunchResult Launch(GAppInfo* handler, std::string uri,
                    std::string working_folder) {
  // A null handler fails this check as well, so callers pass on a lookup that found nothing.
  if (!G_IS_DESKTOP_APP_INFO(handler)) return LaunchResult::kNoHandler;
  // A one-element list on the stack. It points into `uri`, a copy of its own because the list
  // wants mutable data.
  GList uris{.data = uri.data()};
  // Runs in the child before the program is executed, so this process keeps its own current
  // folder. If the folder cannot be entered, the program starts all the same.
  const auto enter_folder = [](gpointer folder) {
    std::ignore = chdir(static_cast<const char*>(folder));
  };
  return g_desktop_app_info_launch_uris_as_manager(
             G_DESKTOP_APP_INFO(handler), &uris, nullptr, G_SPAWN_SEARCH_PATH,
             enter_folder, working_folder.data(), nullptr, nullptr, nullptr)
             ? LaunchResult::kStarted
             : LaunchResult::kFailed;
}

class OpenWithDialog : public Dialog {
 public:
  OpenWithDialog(path file, path working_folder)
      : file_(std::move(file)), working_folder_(std::move(working_folder)) {}

 private:
  View* Build() override {
    return ToView(gtk_app_chooser_dialog_new(nullptr, GtkDialogFlags(),
                                             ToFile(file_).get()));
  }

  bool OnResponse(int response) override {
    if (response == GTK_RESPONSE_OK) {
      const GObjectPtr<GAppInfo> handler(
          gtk_app_chooser_get_app_info(GTK_APP_CHOOSER(view())));
      // With nothing selected the handler is null and nothing starts. The result is dropped, as
      // ShowOpenWithDialog has long returned.
      Launch(handler.get(), ToUri(file_), working_folder_);
    }
    return true;
  }

  const path file_;
  const path working_folder_;
};

// Whether the error comes from the bus rather than from the service.
bool IsUnanswered(const GError* error) {
  // Errors raised locally, such as a time-out, carry no remote name. A Spawn error means that the
  // bus could not start the service, whereas an error of the file manager's own counts as an
  // answer.
  const base::GCharPtr name(g_dbus_error_get_remote_error(error));
  return !name ||
         g_str_has_prefix(name.get(), "org.freedesktop.DBus.Error.Spawn") ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN) ||
         g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NO_REPLY);
}

}  // namespace

LaunchResult LaunchFile(const path& file, const path& working_folder) {
  ErrorPtr error;
  const GObjectPtr<GAppInfo> handler(g_file_query_default_handler(
      ToFile(file).get(), nullptr, base::OutPtr(error)));
  // GIO reports "not supported" when no application is registered for the type. That case goes on
  // with a null handler and ends as kNoHandler; a missing file, for one, ends as kFailed.
  if (error && error->code != G_IO_ERROR_NOT_SUPPORTED) {
    return LaunchResult::kFailed;
  }
  return Launch(handler.get(), ToUri(file), working_folder);
}

LaunchResult LaunchUrl(const base::Url& url) {
  const GObjectPtr<GAppInfo> handler(
      g_app_info_get_default_for_uri_scheme(url.scheme().c_str()));
  // The folder "." leaves the program in this process's current folder.
  return Launch(handler.get(), url.spec(), ".");
}

void ShowOpenWithDialog(const path& file, const path& working_folder) {
  auto dialog = std::make_shared<OpenWithDialog>(file, working_folder);
  dialog->Show(nullptr, [dialog] {});  // Kept until it closes.
}

RevealResult RevealInFileManager(const path& file) {
  GDBusConnection* const bus = GetBus(G_BUS_TYPE_SESSION);
  if (!bus) return {};
  ErrorPtr error;
  // The URI is an argument to the format rather than part of the parsed text, so a quote in a file
  // name cannot end the string. The call consumes the floating variant.
  const VariantPtr reply(g_dbus_connection_call_sync(
      bus, kFileManager, kFileManagerPath, kFileManager, "ShowItems",
      g_variant_new_parsed("([%s], '')", ToUri(file).c_str()), nullptr,
      G_DBUS_CALL_FLAGS_NONE, kBusTimeoutMs, nullptr, base::OutPtr(error)));
  if (!error) return {.answered = true};
  if (IsUnanswered(error.get())) return {};
  return {.answered = true, .error = error->message, .error_code = error->code};
}

bool MoveToTrash(const path& file) {
  return g_file_trash(ToFile(file).get(), nullptr, nullptr);
}

void RingBell() {
  if (const auto x = XcbConnection::Open()) {
    // Zero percent rings at the user's base volume, not silently.
    xcb_bell(x->get(), /*percent=*/0);
    x->Sync();
  }
}

}  // namespace desktop

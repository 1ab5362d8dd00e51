/*
 * Broadcasts progress and a menu for the application's dock icon over the session bus. All
 * LauncherEntry objects share one Launcher and pass their own address as the owner of what they
 * set. Each change sends the whole state again in an Update signal, while the menu itself is
 * served by a dbusmenu server at a fixed path. A click comes back through that server, is posted
 * to the task runner and then reaches the callback of the latest menu.
 */
#include "platform/desktop/launcher_entry.h"

#include <libdbusmenu-glib/dbusmenu-glib.h>

#include "platform/base/internal/signals.h"
#include "platform/base/task_runner.h"
#include "platform/base/weak_ptr.h"
#include "platform/desktop/desktop_entry.h"
#include "platform/desktop/internal/dbus.h"

namespace desktop {
namespace {

constexpr char kDockName[] = "com.canonical.Unity";
constexpr char kInterface[] = "com.canonical.Unity.LauncherEntry";
constexpr char kEntryPath[] = "/org/vantorin/LauncherEntry";
constexpr char kMenuPath[] = "/org/vantorin/LauncherEntry/Menu";
constexpr base::Size kIconSize = {16, 16};

using MenuItemPtr = base::GObjectPtr<DbusmenuMenuitem>;

MenuItemPtr NewMenuItem(const LauncherItem& item) {
  std::string label;  // A single underscore would mark a mnemonic.
  // Doubles each underscore, so save_as becomes save__as. Going byte by byte is fine for UTF-8,
  // where no part of a longer character equals an underscore.
  for (const char c : item.label) label.append(c == '_' ? 2 : 1, c);

  MenuItemPtr entry(dbusmenu_menuitem_new());
  dbusmenu_menuitem_property_set(entry.get(), DBUSMENU_MENUITEM_PROP_LABEL,
                                 label.c_str());
  dbusmenu_menuitem_property_set_bool(
      entry.get(), DBUSMENU_MENUITEM_PROP_ENABLED, item.enabled);
  dbusmenu_menuitem_property_set_bool(
      entry.get(), DBUSMENU_MENUITEM_PROP_VISIBLE, item.visible);
  if (const base::Bitmap icon = item.icon.GetBitmap(); !icon.IsEmpty()) {
    const std::string png = base::Image(icon.Resized(kIconSize)).ToPng();
    dbusmenu_menuitem_property_set_byte_array(
        entry.get(), DBUSMENU_MENUITEM_PROP_ICON_DATA,
        reinterpret_cast<const guchar*>(png.data()), png.size());
  }
  return entry;
}

// What the dock is told, and on behalf of which entries.
class Launcher {
 public:
  // Never destroyed, so that an entry with static lifetime can still withdraw while the process
  // exits.
  static Launcher& Get() {
    static auto* const launcher = new Launcher;
    return *launcher;
  }

  void SetAppId(const std::string& app_id) {
    uri_ = "application://" + GetDesktopEntryName(app_id);
  }

  // Without a fraction the bar is hidden, and the signal carries a progress of 0.
  void SetProgress(const LauncherEntry* owner, std::optional<double> fraction) {
    progress_owner_ = owner;
    progress_ = fraction;
    Announce();
  }

  void SetItems(const LauncherEntry* owner,
                const std::vector<LauncherItem>& items,
                const std::function<void(int)>& on_click) {
    if (!GetBus(G_BUS_TYPE_SESSION)) return;
    menu_owner_ = owner;
    on_click_ = on_click;
    clicks_.DisconnectAll();
    // A click that was posted for the old menu would otherwise call the new callback with an old
    // index.
    weak_factory_.InvalidateWeakPtrs();

    const MenuItemPtr root(dbusmenu_menuitem_new());
    for (size_t i = 0; i < items.size(); ++i) {
      const MenuItemPtr entry = NewMenuItem(items[i]);
      dbusmenu_menuitem_child_append(root.get(), entry.get());
      // Skipped items still count: if the second of three is disabled, a click on the third
      // reports index 2.
      if (!items[i].enabled || !items[i].visible) continue;
      // Posted, since the callback may well replace the menu.
      clicks_.Connect(entry.get(), DBUSMENU_MENUITEM_SIGNAL_ITEM_ACTIVATED,
                      [this, i](guint) {
                        base::TaskRunner::Current()->PostTask(
                            weak_factory_.Bind(&Launcher::OnClick, i));
                      });
    }
    // The server is made once and kept; later menus only replace its root. Taking the menu away
    // leaves a root without children.
    if (!menu_) menu_.reset(dbusmenu_server_new(kMenuPath));
    dbusmenu_server_set_root(menu_.get(), root.get());
    Announce();
  }

  // An entry whose progress or menu has since been replaced by another's changes nothing here.
  void Withdraw(const LauncherEntry* owner) {
    if (progress_owner_ == owner) SetProgress(nullptr, std::nullopt);
    if (menu_owner_ == owner) SetItems(nullptr, {}, nullptr);
  }

 private:
  void OnClick(int index) {
    // The callback may call SetItems, which replaces on_click_, so a copy is run.
    const auto on_click = on_click_;
    on_click(index);
  }

  void Announce() {
    GDBusConnection* const bus = GetBus(G_BUS_TYPE_SESSION);
    if (!bus) return;
    // GDBus also reports a dock that is already running, so the first update is then sent a second
    // time. The report comes through the main loop, after dock_watch_ is set.
    if (!dock_watch_) {
      // A dock that starts later has missed everything.
      dock_watch_ = g_bus_watch_name_on_connection(
          bus, kDockName, G_BUS_NAME_WATCHER_FLAGS_NONE,
          [](GDBusConnection*, const char*, const char*, gpointer) {
            Get().Announce();
          },
          nullptr, nullptr, nullptr);
    }
    g_dbus_connection_emit_signal(
        bus, nullptr, kEntryPath, kInterface, "Update",
        g_variant_new_parsed("(%s, {'progress': <%d>, 'progress-visible': <%b>,"
                             " 'quicklist': <%s>})",
                             uri_.c_str(), progress_.value_or(0),
                             progress_.has_value(), menu_ ? kMenuPath : ""),
        nullptr);
  }

  std::string uri_;
  guint dock_watch_ = 0;
  // The owners are only compared, never dereferenced.
  const LauncherEntry* progress_owner_ = nullptr;
  std::optional<double> progress_;
  const LauncherEntry* menu_owner_ = nullptr;
  base::GObjectPtr<DbusmenuServer> menu_;
  std::function<void(int)> on_click_;
  base::Signals clicks_;
  base::WeakPtrFactory<Launcher> weak_factory_{this};
};

}  // namespace

LauncherEntry::~LauncherEntry() { Launcher::Get().Withdraw(this); }

// The application id is shared as well: the last one passed applies to both the progress and the
// menu.
void LauncherEntry::SetProgress(const std::string& app_id,
                                std::optional<double> fraction) {
  Launcher::Get().SetAppId(app_id);
  Launcher::Get().SetProgress(this, fraction);
}

void LauncherEntry::SetItems(const std::string& app_id,
                             const std::vector<LauncherItem>& items,
                             const std::function<void(int)>& on_click) {
  Launcher::Get().SetAppId(app_id);
  Launcher::Get().SetItems(this, items, on_click);
}

}  // namespace desktop

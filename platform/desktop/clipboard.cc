#include "platform/desktop/clipboard.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/desktop/internal/selection_owner.h"
#include "platform/desktop/internal/selection_reader.h"

namespace desktop {
namespace {

const char* GetSelectionName(ClipboardType type) {
  return type == ClipboardType::kSelection ? "PRIMARY" : "CLIPBOARD";
}

// Reads what a widget of this process has copied. Asked through the server, it
// could not answer while we wait; asked through GTK, it answers at once.
class ToolkitReader {
 public:
  explicit ToolkitReader(GdkAtom selection)
      : clipboard_(gtk_clipboard_get(selection)) {}

  std::vector<std::string> FindOffered(
      const std::vector<std::string>& targets) {
    base::CPtr<GdkAtom, g_free> atoms;
    int count = 0;
    const DataPtr list = Fetch("TARGETS");
    if (!list || !gtk_selection_data_get_targets(list.get(),
                                                 base::OutPtr(atoms), &count)) {
      return {};
    }
    std::vector<std::string> offered;
    for (const std::string& target : targets) {
      const GdkAtom atom = gdk_atom_intern(target.c_str(), false);
      if (std::count(atoms.get(), atoms.get() + count, atom)) {
        offered.push_back(target);
      }
    }
    return offered;
  }

  std::optional<std::string> Read(const std::string& target) {
    const DataPtr data = Fetch(target.c_str());
    const int length = data ? gtk_selection_data_get_length(data.get()) : -1;
    if (length < 0) return std::nullopt;
    const guchar* bytes = gtk_selection_data_get_data(data.get());
    return std::string(bytes, bytes + length);
  }

 private:
  using DataPtr = base::CPtr<GtkSelectionData, gtk_selection_data_free>;

  DataPtr Fetch(const char* target) {
    return DataPtr(gtk_clipboard_wait_for_contents(
        clipboard_, gdk_atom_intern(target, false)));
  }

  GtkClipboard* const clipboard_;
};

bool IsOwnedByToolkit(GdkAtom selection) {
  if (!gdk_display_get_default()) return false;
  // GDK also knows the windows of the programs that have pasted from it.
  GdkWindow* owner = gdk_selection_owner_get(selection);
  return owner && gdk_window_get_window_type(owner) != GDK_WINDOW_FOREIGN;
}

// Calls `use` with the reader that suits the clipboard's owner.
template <typename Result>
Result WithReader(ClipboardType type, auto use) {
  const GdkAtom selection = gdk_atom_intern(GetSelectionName(type), false);
  if (IsOwnedByToolkit(selection)) {
    return use(ToolkitReader(selection));
  }
  const auto x = XcbConnection::Open();
  return x ? use(SelectionReader(*x, GetSelectionName(type))) : Result();
}

}  // namespace

std::vector<std::string> FindClipboardTargets(
    ClipboardType type, const std::vector<std::string>& targets) {
  return WithReader<std::vector<std::string>>(
      type, [&](auto reader) { return reader.FindOffered(targets); });
}

std::optional<ClipboardItem> ReadClipboard(
    ClipboardType type, const std::vector<std::string>& targets) {
  using Result = std::optional<ClipboardItem>;
  return WithReader<Result>(type, [&](auto reader) -> Result {
    // Some owners send what they have, whatever they are asked for.
    for (const std::string& target : reader.FindOffered(targets)) {
      if (auto data = reader.Read(target)) {
        return ClipboardItem{target, std::move(*data)};
      }
    }
    return std::nullopt;
  });
}

void WriteClipboard(ClipboardType type, ClipboardItems items) {
  if (SelectionOwner* owner = SelectionOwner::Get()) {
    owner->Replace(GetSelectionName(type), std::move(items));
  }
}

}  // namespace desktop

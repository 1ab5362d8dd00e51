#include "platform/base/logging.h"
#include "platform/desktop/shell.h"
#include "ulvo/common/platform_util.h"

namespace platform_util {
namespace {

namespace fs = std::filesystem;
using desktop::LaunchResult;

constexpr size_t kMaxUrlLength = 2046;

// The system would stop reading at a NUL, and so act on something else.
bool HasNul(std::string_view text) { return text.find('\0') != text.npos; }

// The full path of an existing item, without a final separator. A link stands
// for itself, but those on the way to it are followed: GIO would resolve ".."
// by the text alone, and arrive elsewhere.
std::optional<fs::path> Locate(const fs::path& path) {
  std::error_code error;
  if (HasNul(path.native()) || !fs::exists(fs::symlink_status(path, error))) {
    return std::nullopt;
  }
  fs::path item = fs::absolute(path, error);
  if (!item.has_filename()) item = item.parent_path();
  item = fs::canonical(item.parent_path(), error) / item.filename();
  if (error) return std::nullopt;
  return item;
}

LaunchResult LaunchItem(const fs::path& item) {
  return desktop::LaunchFile(item, item.parent_path());
}

}  // namespace

void ShowItemInFolder(const fs::path& path) {
  const std::optional<fs::path> item = Locate(path);
  if (!item) return;
  const desktop::RevealResult result = desktop::RevealInFileManager(*item);
  if (!result.answered) {
    LaunchItem(item->parent_path());
  } else if (!result.error.empty()) {
    LOG(WARNING) << " platform_util::ShowItemInFolder(): Can't open "
                 << "full_path = \"" << item->native()
                 << "\" hr = " << result.error_code << " " << result.error;
  }
}

void OpenItem(const fs::path& path) {
  const std::optional<fs::path> item = Locate(path);
  if (item && LaunchItem(*item) == LaunchResult::kNoHandler) {
    desktop::ShowOpenWithDialog(*item, item->parent_path());
  }
}

bool OpenExternal(const base::Url& url) {
  // A valid URL holds no NUL: it has been escaped, and a file: URL that
  // escapes one names no path.
  if (!url.is_valid() || url.spec().size() > kMaxUrlLength) return false;
  if (const std::optional<fs::path> path = url.ToFilePath()) {
    const std::optional<fs::path> item = Locate(*path);
    return item && LaunchItem(*item) == LaunchResult::kStarted;
  }
  return desktop::LaunchUrl(url) == LaunchResult::kStarted;
}

bool MoveItemToTrash(const fs::path& path) {
  const std::optional<fs::path> item = Locate(path);
  return item && desktop::MoveToTrash(*item);
}

void Beep() { desktop::RingBell(); }

}  // namespace platform_util

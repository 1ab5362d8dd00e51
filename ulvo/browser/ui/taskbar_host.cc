#include "ulvo/browser/ui/taskbar_host.h"

#include <optional>

#include "platform/base/strings.h"
#include "ulvo/browser/browser.h"

namespace ulvo {
namespace {

constexpr size_t kMaxButtons = 7;
constexpr int kFirstButtonId = 40001;
constexpr size_t kMaxTooltipLength = 259;

std::string CutTooltip(const std::string& tooltip) {
  std::u16string text = base::Utf8ToUtf16(tooltip).substr(0, kMaxTooltipLength);
  const bool ends_in_half_a_character =
      !text.empty() && (text.back() & 0xFC00) == 0xD800;
  if (ends_in_half_a_character) text.pop_back();
  return base::Utf16ToUtf8(text);
}

// Empty if the button has an unknown flag.
std::optional<desktop::LauncherItem> ToLauncherItem(
    const TaskbarHost::ThumbarButton& button) {
  desktop::LauncherItem item = {CutTooltip(button.tooltip), button.icon};
  for (const std::string& flag : button.flags) {
    if (flag == "disabled" || flag == "noninteractive") {
      item.enabled = false;
    } else if (flag == "hidden") {
      item.visible = false;
    } else if (flag != "dismissonclick" && flag != "nobackground") {
      return std::nullopt;  // Those two hold for every item of a menu.
    }
  }
  return item;
}

}  // namespace

bool TaskbarHost::SetThumbarButtons(const std::vector<ThumbarButton>& buttons) {
  if (buttons.size() > kMaxButtons) return false;
  std::vector<desktop::LauncherItem> items;
  std::vector<base::Closure> callbacks;
  for (const ThumbarButton& button : buttons) {
    const auto item = ToLauncherItem(button);
    if (!item) return false;
    items.push_back(*item);
    callbacks.push_back(button.clicked_callback);
  }
  callbacks_ = std::move(callbacks);
  launcher_.SetItems(Browser::Get().GetAppUserModelID(), items, [this](int i) {
    using desktop::WindowMessage;
    messages_.PreviewMessage(
        {WindowMessage::kCommand,
         WindowMessage::Pack(kFirstButtonId + i, kButtonClicked)});
  });
  return true;
}

void TaskbarHost::HandleButtonClick(int id) {
  const size_t index = id - kFirstButtonId;
  if (index >= callbacks_.size()) return;
  // A copy, since the callback may replace the buttons.
  if (const base::Closure callback = callbacks_[index]) callback();
}

bool TaskbarHost::SetProgressBar(double progress) {
  std::optional<int> percent;
  std::optional<double> fraction;
  if (progress >= 0 && progress <= 1) {
    percent = static_cast<int>(progress * 100);
    fraction = *percent / 100.0;
  }
  launcher_.SetProgress(Browser::Get().GetAppUserModelID(), fraction);
  return window_.SetProgress(percent, /*indeterminate=*/progress > 1);
}

}  // namespace ulvo

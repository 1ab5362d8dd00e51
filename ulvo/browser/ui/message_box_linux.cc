#include <algorithm>

#include "platform/base/strings.h"
#include "platform/desktop/message_dialog.h"
#include "ulvo/browser/browser.h"
#include "ulvo/browser/ui/message_box.h"
#include "ulvo/browser/ui/modal_dialog.h"

namespace ulvo {
namespace {

using desktop::MessageDialog;
using Button = MessageDialog::Button;
using Labels = std::vector<std::string>;

struct CommonButton {
  std::string_view name;
  const char* caption;
};

// In the desktop's order, which ends with the one most fit to be the default.
constexpr CommonButton kCommonButtons[] = {
    {"close", "_Close"}, {"cancel", "_Cancel"}, {"retry", "_Retry"},
    {"no", "_No"},       {"yes", "_Yes"},       {"ok", "_OK"},
};

bool IsCommonButton(const std::string& label) {
  return std::ranges::count(kCommonButtons, base::ToLowerAscii(label),
                            &CommonButton::name);
}

// Of several labels with that name, the last one counts.
std::optional<int> FindCommonButton(const Labels& labels,
                                    std::string_view name) {
  for (int i = std::ssize(labels) - 1; i >= 0; --i) {
    if (base::ToLowerAscii(labels[i]) == name) return i;
  }
  return std::nullopt;
}

// A button's id is its index. The first custom button is the default.
void SplitButtons(const MessageBoxSettings& settings,
                  MessageDialog::Options& options) {
  const Labels& labels = settings.buttons;
  const auto style =
      settings.no_link ? Button::Style::kPush : Button::Style::kLink;
  std::vector<Button>& buttons = options.buttons;
  for (int i = 0; i < std::ssize(labels); ++i) {
    if (settings.no_link || !IsCommonButton(labels[i])) {
      buttons.push_back({i, labels[i], style});
    }
  }
  const bool has_custom = !buttons.empty();
  for (const auto& [name, caption] : kCommonButtons) {
    const std::optional<int> index = FindCommonButton(labels, name);
    if (index && !settings.no_link) {
      buttons.push_back({*index, caption, Button::Style::kStandard});
    }
  }
  if (buttons.empty()) buttons.push_back({0, "_OK", Button::Style::kStandard});
  options.default_id = has_custom ? buttons.front().id : buttons.back().id;
}

MessageDialog::Icon IconOf(MessageBoxType type) {
  switch (type) {
    case MessageBoxType::kInformation:
    case MessageBoxType::kQuestion:
      return MessageDialog::Icon::kInformation;
    case MessageBoxType::kWarning:
      return MessageDialog::Icon::kWarning;
    case MessageBoxType::kError:
      return MessageDialog::Icon::kError;
    default:
      return MessageDialog::Icon::kNone;
  }
}

std::shared_ptr<MessageDialog> CreateDialog(
    const MessageBoxSettings& settings) {
  const bool has_detail = !settings.detail.empty();
  MessageDialog::Options options = {
      .title =
          settings.title.empty() ? Browser::Get().GetName() : settings.title,
      .heading = has_detail ? settings.message : "",
      .text = has_detail ? settings.detail : settings.message,
      .icon = IconOf(settings.type),
      .image = settings.icon,
  };
  SplitButtons(settings, options);
  return std::make_shared<MessageDialog>(std::move(options));
}

int GetAnswer(const MessageDialog& dialog, const MessageBoxSettings& settings) {
  if (settings.buttons.empty()) return settings.cancel_id;
  std::optional<int> index = dialog.chosen_id();
  if (!index && !settings.no_link) {
    index = FindCommonButton(settings.buttons, "cancel");
  }
  return index.value_or(settings.cancel_id);
}

}  // namespace

int ShowMessageBoxSync(NativeWindow* parent,
                       const MessageBoxSettings& settings) {
  const auto dialog = CreateDialog(settings);
  RunModalDialog(*dialog, parent);
  return GetAnswer(*dialog, settings);
}

void ShowMessageBox(NativeWindow* parent, const MessageBoxSettings& settings,
                    std::function<void(int)> callback) {
  const auto dialog = CreateDialog(settings);
  ShowModalDialog(dialog, parent, [=, callback = std::move(callback)] {
    callback(GetAnswer(*dialog, settings));
  });
}

void ShowErrorBox(const std::string& title, const std::string& content) {
  ShowMessageBoxSync(nullptr, {.type = MessageBoxType::kError,
                               .title = "Error",
                               .message = title,
                               .detail = content});
}

}  // namespace ulvo

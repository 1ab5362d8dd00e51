// The module "ulvo_browser_menu", whose one export is the constructor Menu.

#include "ulvo/browser/api/ulvo_api_menu.h"

#include "native_fenk/callback.h"
#include "platform/desktop/popup_menu.h"
#include "ulvo/browser/api/ulvo_api_window.h"
#include "ulvo/common/accelerator_util.h"
#include "ulvo/common/builtin_modules.h"
#include "ulvo/common/native_fenk_converters/image_converter.h"

namespace ulvo::api {
namespace {

using ItemType = desktop::MenuModel::ItemType;

// The binding layer's error for the argument at `position`.
void ThrowArgumentError(fenk::Arguments* args, int position) {
  args->ThrowTypeError("Error processing argument " + std::to_string(position) +
                       ".");
}

// Calls a delegate function through a copy, which lives through the call even
// if that destroys the Menu.
template <typename Function, typename... Args>
auto CallDelegate(const Function& function, Args... args) {
  using Result = decltype(function(args...));
  if (!function) return Result();
  const Function copy = function;
  return copy(args...);
}

void Initialize(fenk::Dictionary exports) {
  exports.Set(Menu::kClassName,
              fenk::CreateConstructor<Menu>(exports.isolate()));
}

const BuiltinModule kModule("ulvo_browser_menu", Initialize);

}  // namespace

std::unique_ptr<Menu> Menu::New(fenk::Arguments* args) {
  return std::make_unique<Menu>();
}

Menu::Menu() = default;

// The model may live on in a submenu, a window or a tray icon.
Menu::~Menu() { model_->SetDelegate(nullptr); }

void Menu::BuildPrototype(fenk::ObjectTemplateBuilder<Menu> builder) {
  builder.MakeDestroyable()
      .SetMethod("insertItem", &Menu::InsertItem)
      .SetMethod("insertCheckItem", &Menu::InsertCheckItem)
      .SetMethod("insertRadioItem", &Menu::InsertRadioItem)
      .SetMethod("insertSeparator", &Menu::InsertSeparator)
      .SetMethod("insertSubMenu", &Menu::InsertSubMenu)
      .SetMethod("setIcon", &Menu::SetIcon)
      .SetMethod("setSublabel", &Menu::SetSublabel)
      .SetMethod("setRole", &Menu::SetRole)
      .SetMethod("clear", &Menu::Clear)
      .SetMethod("getIndexOfCommandId", &Menu::GetIndexOfCommandId)
      .SetMethod("getItemCount", &Menu::GetItemCount)
      .SetMethod("getCommandIdAt", &Menu::GetCommandIdAt)
      .SetMethod("getLabelAt", &Menu::GetLabelAt)
      .SetMethod("getSublabelAt", &Menu::GetSublabelAt)
      .SetMethod("isItemCheckedAt", &Menu::IsItemCheckedAt)
      .SetMethod("isEnabledAt", &Menu::IsEnabledAt)
      .SetMethod("isVisibleAt", &Menu::IsVisibleAt)
      .SetMethod("_popup", &Menu::Popup)
      .SetMethod("_popupAt", &Menu::PopupAt);
}

void Menu::AfterInit(v8::Isolate* isolate) {
  TrackableObject::AfterInit(isolate);
  fenk::Dictionary delegate;
  v8::Local<v8::Value> value;
  if (!fenk::Dictionary(isolate, GetWrapper()).Get("delegate", &value) ||
      value->IsFunction() || !fenk::ConvertFromV8(isolate, value, &delegate)) {
    return;
  }
  // Read once: functions added later are never seen.
  delegate.Get("isCommandIdChecked", &is_checked_);
  delegate.Get("isCommandIdEnabled", &is_enabled_);
  delegate.Get("isCommandIdVisible", &is_visible_);
  delegate.Get("getAcceleratorForCommandId", &get_accelerator_);
  delegate.Get("executeCommand", &execute_command_);
  delegate.Get("menuWillShow", &menu_will_show_);
}

bool Menu::CheckIndex(int index, fenk::Arguments* args) const {
  if (index >= 0 && index < model_->GetItemCount()) return true;
  ThrowArgumentError(args, 0);
  return false;
}

bool Menu::CheckInsertion(int index, fenk::Arguments* args) const {
  if (index >= 0 && index <= model_->GetItemCount()) return true;
  ThrowArgumentError(args, 0);
  return false;
}

void Menu::InsertItem(int index, int command_id, const std::string& label,
                      fenk::Arguments* args) {
  if (!CheckInsertion(index, args)) return;
  model_->InsertItemAt(index, ItemType::kCommand, command_id, label);
}

void Menu::InsertCheckItem(int index, int command_id, const std::string& label,
                           fenk::Arguments* args) {
  if (!CheckInsertion(index, args)) return;
  model_->InsertItemAt(index, ItemType::kCheck, command_id, label);
}

void Menu::InsertRadioItem(int index, int command_id, const std::string& label,
                           int group_id, fenk::Arguments* args) {
  if (!CheckInsertion(index, args)) return;
  model_->InsertItemAt(index, ItemType::kRadio, command_id, label, group_id);
}

void Menu::InsertSeparator(int index, fenk::Arguments* args) {
  if (!CheckInsertion(index, args)) return;
  model_->InsertItemAt(index, ItemType::kSeparator, UlvoMenuModel::kSeparatorId,
                       "");
}

void Menu::InsertSubMenu(int index, int command_id, const std::string& label,
                         Menu* submenu, fenk::Arguments* args) {
  if (!CheckInsertion(index, args)) return;
  // A menu within itself would have no end.
  if (submenu->model_->Contains(model_.get())) {
    return ThrowArgumentError(args, 3);
  }
  model_->InsertSubMenuAt(index, command_id, label, submenu->model_);
}

void Menu::SetIcon(int index, const base::Image& icon, fenk::Arguments* args) {
  if (CheckIndex(index, args)) model_->SetIcon(index, icon);
}

void Menu::SetSublabel(int index, const std::string& sublabel,
                       fenk::Arguments* args) {
  if (CheckIndex(index, args)) model_->SetSublabel(index, sublabel);
}

void Menu::GetCommandIdAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->GetCommandIdAt(index));
}

void Menu::GetLabelAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->GetLabelAt(index));
}

void Menu::GetSublabelAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->GetSublabelAt(index));
}

void Menu::IsItemCheckedAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->IsCheckedAt(index));
}

void Menu::IsEnabledAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->IsEnabledAt(index));
}

void Menu::IsVisibleAt(int index, fenk::Arguments* args) const {
  if (CheckIndex(index, args)) args->Return(model_->IsVisibleAt(index));
}

bool Menu::IsCommandIdChecked(int command_id) const {
  return CallDelegate(is_checked_, command_id);
}

bool Menu::IsCommandIdEnabled(int command_id) const {
  return CallDelegate(is_enabled_, command_id);
}

bool Menu::IsCommandIdVisible(int command_id) const {
  return CallDelegate(is_visible_, command_id);
}

std::optional<desktop::Accelerator> Menu::GetAcceleratorForCommandId(
    int command_id) const {
  const std::string text = CallDelegate(get_accelerator_, command_id);
  // An answer that is no string, or none, gives the item no accelerator.
  if (text.empty()) return std::nullopt;
  return ParseAccelerator(text);
}

void Menu::ExecuteCommand(int command_id) {
  CallDelegate(execute_command_, command_id);
}

void Menu::MenuWillShow() { CallDelegate(menu_will_show_); }

void Menu::Popup(Window* window) {
  NativeWindow* const native = window->window();
  if (native->IsClosed()) return;
  quellmark::InspectableWebContents* const contents =
      native->inspectable_web_contents();
  PopupAtPoint(
      contents ? contents->GetView() : native->GetNativeWindow().view(),
      std::nullopt);
}

void Menu::PopupAt(Window* window, int x, int y) {
  NativeWindow* const native = window->window();
  quellmark::InspectableWebContents* const contents =
      native->IsClosed() ? nullptr : native->inspectable_web_contents();
  if (contents) PopupAtPoint(contents->GetView(), base::Point{x, y});
}

void Menu::PopupAtPoint(desktop::View* view, std::optional<base::Point> point) {
  // A copy, which stays while the chosen item runs even if that destroys this.
  desktop::RunPopupMenu(std::shared_ptr(model_), view, point);
}

}  // namespace ulvo::api

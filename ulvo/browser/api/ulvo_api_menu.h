// The script class Menu, a native menu that script builds item by item. It
// owns its model and answers for it, through six functions of its "delegate"
// that the script library gives it. Windows, submenus and tray icons share the
// model, which outlives the Menu if need be. UI thread.

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/desktop/view.h"
#include "ulvo/browser/api/trackable_object.h"
#include "ulvo/browser/ui/ulvo_menu_model.h"

namespace ulvo::api {

class Window;

class Menu : public TrackableObject<Menu>, private UlvoMenuModel::Delegate {
 public:
  static constexpr char kClassName[] = "Menu";
  static void BuildPrototype(fenk::ObjectTemplateBuilder<Menu> builder);
  static std::unique_ptr<Menu> New(fenk::Arguments* args);

  Menu();
  ~Menu() override;

  const std::shared_ptr<UlvoMenuModel>& model() const { return model_; }

 private:
  // Each throws the argument error for `index`, the first argument, unless it
  // names an item, or for `insertion` the end.
  bool CheckIndex(int index, fenk::Arguments* args) const;
  bool CheckInsertion(int index, fenk::Arguments* args) const;

  void InsertItem(int index, int command_id, const std::string& label,
                  fenk::Arguments* args);
  void InsertCheckItem(int index, int command_id, const std::string& label,
                       fenk::Arguments* args);
  void InsertRadioItem(int index, int command_id, const std::string& label,
                       int group_id, fenk::Arguments* args);
  void InsertSeparator(int index, fenk::Arguments* args);
  void InsertSubMenu(int index, int command_id, const std::string& label,
                     Menu* submenu, fenk::Arguments* args);
  void SetIcon(int index, const base::Image& icon, fenk::Arguments* args);
  void SetSublabel(int index, const std::string& sublabel,
                   fenk::Arguments* args);
  void SetRole(int command_id, const std::u16string& role) {
    model_->SetRole(command_id, role);
  }
  void Clear() { model_->Clear(); }
  int GetIndexOfCommandId(int command_id) const {
    return model_->GetIndexOfCommandId(command_id);
  }
  int GetItemCount() const { return model_->GetItemCount(); }
  // These answer undefined after an argument error.
  void GetCommandIdAt(int index, fenk::Arguments* args) const;
  void GetLabelAt(int index, fenk::Arguments* args) const;
  void GetSublabelAt(int index, fenk::Arguments* args) const;
  void IsItemCheckedAt(int index, fenk::Arguments* args) const;
  void IsEnabledAt(int index, fenk::Arguments* args) const;
  void IsVisibleAt(int index, fenk::Arguments* args) const;
  // Both return once the menu has closed and the chosen item has run, which
  // may have destroyed this Menu.
  void Popup(Window* window);
  void PopupAt(Window* window, int x, int y);
  void PopupAtPoint(desktop::View* view, std::optional<base::Point> point);

  // UlvoMenuModel::Delegate:
  bool IsCommandIdChecked(int command_id) const override;
  bool IsCommandIdEnabled(int command_id) const override;
  bool IsCommandIdVisible(int command_id) const override;
  std::optional<desktop::Accelerator> GetAcceleratorForCommandId(
      int command_id) const override;
  void ExecuteCommand(int command_id) override;
  void MenuWillShow() override;

  // TrackableObject:
  void AfterInit(v8::Isolate* isolate) override;

  const std::shared_ptr<UlvoMenuModel> model_ =
      std::make_shared<UlvoMenuModel>(static_cast<Delegate*>(this));
  // Each is called through a copy, since script may destroy this meanwhile.
  std::function<bool(int)> is_checked_;
  std::function<bool(int)> is_enabled_;
  std::function<bool(int)> is_visible_;
  std::function<std::string(int)> get_accelerator_;
  std::function<void(int)> execute_command_;
  std::function<void()> menu_will_show_;
};

}  // namespace ulvo::api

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

  // Opens the menu with its top-left corner at `point` of `view`, or at the
  // pointer without one, and returns once it has closed and the chosen item
  // has run; that may have destroyed this Menu.
  void PopupAtPoint(desktop::View* view, std::optional<base::Point> point);

 private:
  // Argument errors for an index outside the items, or before the end for
  // `insertion`.
  bool CheckIndex(int index, fenk::Arguments* args,
                  bool insertion = false) const;

  void InsertItem(int index, int command_id, const std::string& label,
                  fenk::Arguments* args);
  void InsertCheckItem(int index, int command_id, const std::string& label,
                       fenk::Arguments* args);
  void InsertRadioItem(int index, int command_id, const std::string& label,
                       int group_id, fenk::Arguments* args);
  void InsertSeparator(int index, fenk::Arguments* args);
  void InsertSubMenu(int index, int command_id, const std::string& label,
                     Menu* submenu, fenk::Arguments* args);
  void SetIcon(int index, v8::Local<v8::Value> image, fenk::Arguments* args);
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
  void Popup(Window* window);
  void PopupAt(Window* window, int x, int y);

  // UlvoMenuModel::Delegate:
  bool IsCommandIdChecked(int command_id) const override {
    return is_checked_ && is_checked_(command_id);
  }
  bool IsCommandIdEnabled(int command_id) const override {
    return is_enabled_ && is_enabled_(command_id);
  }
  bool IsCommandIdVisible(int command_id) const override {
    return is_visible_ && is_visible_(command_id);
  }
  std::optional<desktop::Accelerator> GetAcceleratorForCommandId(
      int command_id) const override;
  void ExecuteCommand(int command_id) override {
    if (execute_command_) execute_command_(command_id);
  }
  void MenuWillShow() override {
    if (menu_will_show_) menu_will_show_();
  }

  // TrackableObject:
  void AfterInit(v8::Isolate* isolate) override;

  const std::shared_ptr<UlvoMenuModel> model_ =
      std::make_shared<UlvoMenuModel>(this);
  std::function<bool(int)> is_checked_;
  std::function<bool(int)> is_enabled_;
  std::function<bool(int)> is_visible_;
  std::function<std::string(int)> get_accelerator_;
  std::function<void(int)> execute_command_;
  std::function<void()> menu_will_show_;
};

}  // namespace ulvo::api

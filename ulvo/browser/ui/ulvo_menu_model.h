// The items of one menu, as script builds them. Whether an item is checked,
// enabled or visible, and its accelerator, are asked of the delegate each
// time; the items themselves are kept here. The script Menu owns the model and
// is its delegate; submenus, bars and tray icons share it, so it may outlive
// the delegate, which then answers nothing. UI thread.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/observer_list.h"
#include "platform/desktop/menu_model.h"

namespace ulvo {

class UlvoMenuModel : public desktop::MenuModel,
                      private desktop::MenuModel::Observer {
 public:
  class Delegate {
   public:
    virtual bool IsCommandIdChecked(int command_id) const = 0;
    virtual bool IsCommandIdEnabled(int command_id) const = 0;
    virtual bool IsCommandIdVisible(int command_id) const = 0;
    virtual std::optional<desktop::Accelerator> GetAcceleratorForCommandId(
        int command_id) const = 0;
    // May destroy anything.
    virtual void ExecuteCommand(int command_id) = 0;
    virtual void MenuWillShow() = 0;

   protected:
    ~Delegate() = default;
  };

  // The command id of separators.
  static constexpr int kSeparatorId = -1;

  explicit UlvoMenuModel(Delegate* delegate) : delegate_(delegate) {}
  UlvoMenuModel(const UlvoMenuModel&) = delete;
  ~UlvoMenuModel() override;

  void SetDelegate(Delegate* delegate) { delegate_ = delegate; }

  // `index` may be the item count, to append.
  void InsertItemAt(int index, ItemType type, int command_id,
                    const std::string& label, int group_id = -1);
  void InsertSubMenuAt(int index, int command_id, const std::string& label,
                       std::shared_ptr<UlvoMenuModel> submenu);
  void SetIcon(int index, const base::Image& icon);
  void SetSublabel(int index, const std::string& sublabel);
  void Clear();

  // Whether `model` is this one, or a submenu of it at any depth.
  bool Contains(const UlvoMenuModel* model) const;

  int GetIndexOfCommandId(int command_id) const;
  int GetCommandIdAt(int index) const { return items_[index].command_id; }
  int GetGroupIdAt(int index) const { return items_[index].group_id; }

  // Stored for the application; nothing here reads it.
  void SetRole(int command_id, const std::u16string& role) {
    roles_[command_id] = role;
  }
  std::u16string GetRoleAt(int command_id) const;

  // desktop::MenuModel:
  int GetItemCount() const override { return items_.size(); }
  ItemType GetTypeAt(int index) const override { return items_[index].type; }
  std::string GetLabelAt(int index) const override {
    return items_[index].label;
  }
  std::string GetSublabelAt(int index) const override {
    return items_[index].sublabel;
  }
  base::Image GetIconAt(int index) const override {
    return items_[index].icon;
  }
  bool IsCheckedAt(int index) const override;
  bool IsEnabledAt(int index) const override;
  bool IsVisibleAt(int index) const override;
  std::optional<desktop::Accelerator> GetAcceleratorAt(
      int index) const override;
  std::shared_ptr<MenuModel> GetSubmenuModelAt(int index) const override {
    return items_[index].submenu;
  }
  void ActivatedAt(int index) override;
  void MenuWillShow() override;
  void AddObserver(Observer* observer) override {
    observers_.AddObserver(observer);
  }
  void RemoveObserver(Observer* observer) override {
    observers_.RemoveObserver(observer);
  }

 private:
  struct Item {
    ItemType type;
    int command_id;
    std::string label;
    int group_id = -1;
    std::string sublabel;
    base::Image icon;
    std::shared_ptr<UlvoMenuModel> submenu;
  };

  void Insert(int index, Item item);

  // desktop::MenuModel::Observer, for the submenus:
  void OnMenuChanged() override;

  Delegate* delegate_;
  std::vector<Item> items_;
  std::map<int, std::u16string> roles_;
  base::ObserverList<Observer> observers_;
};

}  // namespace ulvo

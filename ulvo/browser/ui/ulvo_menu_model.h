// The items of one menu, as script builds them. Whether an item is checked,
// enabled or visible, and its accelerator, are asked of the delegate each
// time; the items themselves are kept here. The script Menu owns the model and
// is its delegate; submenus, bars and tray icons share it, so it may outlive
// the delegate, and then its items do nothing. UI thread.

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/observer_list.h"
#include "platform/desktop/menu_model.h"

namespace ulvo {

class UlvoMenuModel : public desktop::MenuModel {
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

  // `index` must lie in 0..item count.
  void InsertItemAt(int index, ItemType type, int command_id,
                    const std::string& label, int group_id = -1);
  // The submenu must not contain this model (see Contains).
  void InsertSubMenuAt(int index, int command_id, const std::string& label,
                       std::shared_ptr<UlvoMenuModel> submenu);
  // These ignore an index outside the items.
  void SetIcon(int index, const base::Image& icon);
  void SetSublabel(int index, const std::string& sublabel);
  void Clear();

  // Whether `model` is this one, or a submenu of it at any depth.
  bool Contains(const UlvoMenuModel* model) const;

  int GetIndexOfCommandId(int command_id) const;
  int GetCommandIdAt(int index) const;
  int GetGroupIdAt(int index) const;

  // Stored for the application; nothing here reads it.
  void SetRole(int command_id, const std::u16string& role) {
    roles_[command_id] = role;
  }
  std::u16string GetRoleAt(int command_id) const;

  // desktop::MenuModel:
  int GetItemCount() const override { return items_.size(); }
  ItemType GetTypeAt(int index) const override;
  std::string GetLabelAt(int index) const override;
  std::string GetSublabelAt(int index) const override;
  base::Image GetIconAt(int index) const override;
  bool IsCheckedAt(int index) const override;
  bool IsEnabledAt(int index) const override;
  bool IsVisibleAt(int index) const override;
  std::optional<desktop::Accelerator> GetAcceleratorAt(
      int index) const override;
  std::shared_ptr<MenuModel> GetSubmenuModelAt(int index) const override;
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

  // Passes a change within a submenu on as a change of this menu.
  class SubmenuObserver : public Observer {
   public:
    explicit SubmenuObserver(UlvoMenuModel* model) : model_(model) {}
    void OnMenuChanged() override { model_->NotifyMenuChanged(); }

   private:
    UlvoMenuModel* const model_;
  };

  // Null for an index outside the items.
  const Item* GetItem(int index) const;
  void Insert(int index, Item item);
  void RemoveItems();
  void NotifyMenuChanged();

  Delegate* delegate_;
  std::vector<Item> items_;
  std::map<int, std::u16string> roles_;
  SubmenuObserver submenu_observer_{this};
  base::ObserverList<Observer> observers_;
};

}  // namespace ulvo

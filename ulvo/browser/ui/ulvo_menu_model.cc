#include "ulvo/browser/ui/ulvo_menu_model.h"

#include <algorithm>

namespace ulvo {

UlvoMenuModel::~UlvoMenuModel() { Clear(); }

void UlvoMenuModel::InsertItemAt(int index, ItemType type, int command_id,
                                 const std::string& label, int group_id) {
  Insert(index, {.type = type,
                 .command_id = command_id,
                 .label = label,
                 .group_id = group_id});
}

void UlvoMenuModel::InsertSubMenuAt(int index, int command_id,
                                    const std::string& label,
                                    std::shared_ptr<UlvoMenuModel> submenu) {
  // A change within the submenu is a change of this menu.
  submenu->AddObserver(this);
  Insert(index, {.type = ItemType::kSubmenu,
                 .command_id = command_id,
                 .label = label,
                 .submenu = std::move(submenu)});
}

void UlvoMenuModel::Insert(int index, Item item) {
  items_.insert(items_.begin() + index, std::move(item));
  OnMenuChanged();
}

void UlvoMenuModel::SetIcon(int index, const base::Image& icon) {
  items_[index].icon = icon;
  OnMenuChanged();
}

void UlvoMenuModel::SetSublabel(int index, const std::string& sublabel) {
  items_[index].sublabel = sublabel;
  OnMenuChanged();
}

void UlvoMenuModel::Clear() {
  // Another item may still hold the same submenu.
  for (const Item& item : items_) {
    if (item.submenu) item.submenu->RemoveObserver(this);
  }
  items_.clear();
  OnMenuChanged();
}

bool UlvoMenuModel::Contains(const UlvoMenuModel* model) const {
  return model == this ||
         std::ranges::any_of(items_, [model](const Item& item) {
           return item.submenu && item.submenu->Contains(model);
         });
}

int UlvoMenuModel::GetIndexOfCommandId(int command_id) const {
  const auto item = std::ranges::find(items_, command_id, &Item::command_id);
  return item == items_.end() ? -1 : item - items_.begin();
}

std::u16string UlvoMenuModel::GetRoleAt(int command_id) const {
  const auto role = roles_.find(command_id);
  return role == roles_.end() ? std::u16string() : role->second;
}

bool UlvoMenuModel::IsCheckedAt(int index) const {
  const Item& item = items_[index];
  return (item.type == ItemType::kCheck || item.type == ItemType::kRadio) &&
         delegate_ && delegate_->IsCommandIdChecked(item.command_id);
}

bool UlvoMenuModel::IsEnabledAt(int index) const {
  const int command_id = items_[index].command_id;
  return command_id == kSeparatorId ||
         (delegate_ && delegate_->IsCommandIdEnabled(command_id));
}

bool UlvoMenuModel::IsVisibleAt(int index) const {
  const int command_id = items_[index].command_id;
  return command_id == kSeparatorId || !delegate_ ||
         delegate_->IsCommandIdVisible(command_id);
}

std::optional<desktop::Accelerator> UlvoMenuModel::GetAcceleratorAt(
    int index) const {
  if (!delegate_) return std::nullopt;
  return delegate_->GetAcceleratorForCommandId(items_[index].command_id);
}

void UlvoMenuModel::ActivatedAt(int index) {
  if (delegate_ && index < GetItemCount()) {
    delegate_->ExecuteCommand(items_[index].command_id);
  }
}

void UlvoMenuModel::MenuWillShow() {
  if (delegate_) delegate_->MenuWillShow();
}

void UlvoMenuModel::OnMenuChanged() {
  observers_.Notify(&Observer::OnMenuChanged);
}

}  // namespace ulvo

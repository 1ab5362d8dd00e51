#include "ulvo/browser/ui/ulvo_menu_model.h"

#include <algorithm>

namespace ulvo {

UlvoMenuModel::~UlvoMenuModel() { RemoveItems(); }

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
  submenu->AddObserver(&submenu_observer_);
  Insert(index, {.type = ItemType::kSubmenu,
                 .command_id = command_id,
                 .label = label,
                 .submenu = std::move(submenu)});
}

void UlvoMenuModel::Insert(int index, Item item) {
  items_.insert(items_.begin() + index, std::move(item));
  NotifyMenuChanged();
}

void UlvoMenuModel::SetIcon(int index, const base::Image& icon) {
  if (!GetItem(index)) return;
  items_[index].icon = icon;
  NotifyMenuChanged();
}

void UlvoMenuModel::SetSublabel(int index, const std::string& sublabel) {
  if (!GetItem(index)) return;
  items_[index].sublabel = sublabel;
  NotifyMenuChanged();
}

void UlvoMenuModel::Clear() {
  RemoveItems();
  NotifyMenuChanged();
}

void UlvoMenuModel::RemoveItems() {
  // Another item may hold the same submenu, and is removed too.
  for (const Item& item : items_) {
    if (item.submenu) item.submenu->RemoveObserver(&submenu_observer_);
  }
  items_.clear();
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

const UlvoMenuModel::Item* UlvoMenuModel::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? &items_[index] : nullptr;
}

int UlvoMenuModel::GetCommandIdAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->command_id : kSeparatorId;
}

int UlvoMenuModel::GetGroupIdAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->group_id : -1;
}

std::u16string UlvoMenuModel::GetRoleAt(int command_id) const {
  const auto role = roles_.find(command_id);
  return role == roles_.end() ? std::u16string() : role->second;
}

UlvoMenuModel::ItemType UlvoMenuModel::GetTypeAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->type : ItemType::kSeparator;
}

std::string UlvoMenuModel::GetLabelAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->label : std::string();
}

std::string UlvoMenuModel::GetSublabelAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->sublabel : std::string();
}

base::Image UlvoMenuModel::GetIconAt(int index) const {
  const Item* item = GetItem(index);
  return item ? item->icon : base::Image();
}

bool UlvoMenuModel::IsCheckedAt(int index) const {
  const Item* item = GetItem(index);
  return item &&
         (item->type == ItemType::kCheck || item->type == ItemType::kRadio) &&
         delegate_ && delegate_->IsCommandIdChecked(item->command_id);
}

bool UlvoMenuModel::IsEnabledAt(int index) const {
  const Item* item = GetItem(index);
  if (!item) return false;
  return item->command_id == kSeparatorId || !delegate_ ||
         delegate_->IsCommandIdEnabled(item->command_id);
}

bool UlvoMenuModel::IsVisibleAt(int index) const {
  const Item* item = GetItem(index);
  if (!item) return false;
  return item->command_id == kSeparatorId || !delegate_ ||
         delegate_->IsCommandIdVisible(item->command_id);
}

std::optional<desktop::Accelerator> UlvoMenuModel::GetAcceleratorAt(
    int index) const {
  const Item* item = GetItem(index);
  if (!item || !delegate_) return std::nullopt;
  return delegate_->GetAcceleratorForCommandId(item->command_id);
}

std::shared_ptr<desktop::MenuModel> UlvoMenuModel::GetSubmenuModelAt(
    int index) const {
  const Item* item = GetItem(index);
  return item ? item->submenu : nullptr;
}

void UlvoMenuModel::ActivatedAt(int index) {
  const Item* item = GetItem(index);
  if (item && delegate_) delegate_->ExecuteCommand(item->command_id);
}

void UlvoMenuModel::MenuWillShow() {
  if (delegate_) delegate_->MenuWillShow();
}

void UlvoMenuModel::NotifyMenuChanged() {
  observers_.Notify(&Observer::OnMenuChanged);
}

}  // namespace ulvo

#include "ulvo/browser/ui/accelerator_table.h"

namespace ulvo {

void BuildAcceleratorTable(AcceleratorTable& table,
                           const std::shared_ptr<desktop::MenuModel>& model) {
  for (int i = 0; i < model->GetItemCount(); ++i) {
    if (model->GetTypeAt(i) == desktop::MenuModel::ItemType::kSubmenu) {
      if (const auto submenu = model->GetSubmenuModelAt(i)) {
        BuildAcceleratorTable(table, submenu);
      }
    } else if (const auto accelerator = model->GetAcceleratorAt(i)) {
      table.insert_or_assign(*accelerator, MenuItemRef{i, model});
    }
  }
}

bool RunAcceleratorTableCommand(const AcceleratorTable& table,
                                const desktop::Accelerator& accelerator) {
  const auto entry = table.find(accelerator);
  if (entry == table.end()) return false;
  // A copy, since the item may change the menu and so the table.
  const MenuItemRef item = entry->second;
  if (!item.model->IsEnabledAt(item.position)) return false;
  item.model->ActivatedAt(item.position);
  return true;
}

}  // namespace ulvo

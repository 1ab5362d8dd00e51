// What a native menu shows. The layers above implement it; a menu asks it
// afresh each time it opens, and tells it which item the user chose. Menus
// share their models, so a model outlives every menu that shows it. UI thread.
//
// Any question may run the application's code, which may change the model; so
// an index past the end answers a default rather than failing.

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/base/image.h"
#include "platform/desktop/accelerator.h"

namespace desktop {

class MenuModel {
 public:
  enum class ItemType { kCommand, kCheck, kRadio, kSeparator, kSubmenu };

  class Observer {
   public:
    // The items of the model, or of one of its submenus, have changed.
    virtual void OnMenuChanged() = 0;

   protected:
    ~Observer() = default;
  };

  virtual int GetItemCount() const = 0;
  virtual ItemType GetTypeAt(int index) const = 0;
  // "&" marks the mnemonic that follows it, and "&&" stands for one "&".
  virtual std::string GetLabelAt(int index) const = 0;
  virtual std::string GetSublabelAt(int index) const = 0;
  virtual base::Image GetIconAt(int index) const = 0;
  virtual bool IsCheckedAt(int index) const = 0;
  virtual bool IsEnabledAt(int index) const = 0;
  virtual bool IsVisibleAt(int index) const = 0;
  virtual std::optional<Accelerator> GetAcceleratorAt(int index) const = 0;
  // Null unless the item is a submenu.
  virtual std::shared_ptr<MenuModel> GetSubmenuModelAt(int index) const = 0;

  // The user chose the item. This may destroy anything.
  virtual void ActivatedAt(int index) = 0;
  virtual void MenuWillShow() = 0;

  // The model must outlive its observers' registration.
  virtual void AddObserver(Observer* observer) = 0;
  virtual void RemoveObserver(Observer* observer) = 0;

 protected:
  virtual ~MenuModel() = default;
};

}  // namespace desktop

// Lets higher layers attach state of their own to an object, one value for each
// type. The values die with the object.

#pragma once

#include <map>
#include <memory>
#include <typeindex>

namespace base {

class SupportsUserData {
 public:
  // Replaces any T attached before.
  template <typename T, typename... Args>
  T& EmplaceUserData(Args&&... args) {
    auto data = std::make_shared<T>(std::forward<Args>(args)...);
    data_[typeid(T)] = data;
    return *data;
  }

  template <typename T>
  T* GetUserData() const {
    const auto found = data_.find(typeid(T));
    return found == data_.end() ? nullptr
                                : static_cast<T*>(found->second.get());
  }

 protected:
  ~SupportsUserData() = default;

  // For a subclass whose attached values use it while they are destroyed.
  void ClearUserData() { auto doomed = std::move(data_); }

 private:
  std::map<std::type_index, std::shared_ptr<void>> data_;
};

}  // namespace base

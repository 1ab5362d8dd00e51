// Keeps the computer or its display awake for as long as it exists, if the
// desktop has a service for that. It never blocks its caller. The services hear
// of creations and destructions in the order in which they happen.

#pragma once

#include <memory>
#include <string>

namespace desktop {

class PowerSaveBlocker {
 public:
  // The stronger kind is the greater.
  enum class Type { kPreventAppSuspension, kPreventDisplaySleep };

  PowerSaveBlocker(Type type, const std::string& description);
  PowerSaveBlocker(const PowerSaveBlocker&) = delete;
  ~PowerSaveBlocker();

  Type type() const { return type_; }

 private:
  class Inhibitor;

  const Type type_;
  // Used on the power thread.
  const std::shared_ptr<Inhibitor> inhibitor_;
};

}  // namespace desktop

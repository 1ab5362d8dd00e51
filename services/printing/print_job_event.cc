#include "services/printing/print_job_event.h"

#include <algorithm>

namespace printing {
namespace {

struct Registration {
  PrintJobEventObserver* observer;
  const PrintJobWorkerOwner* source;

  bool operator==(const Registration&) const = default;
};

std::vector<Registration>& Registrations() {
  static auto* registrations = new std::vector<Registration>();
  return *registrations;
}

}  // namespace

void PrintJobEventRegistrar::Add(const PrintJobWorkerOwner* source) {
  Registrations().push_back({observer_, source});
}

void PrintJobEventRegistrar::RemoveAll() {
  std::erase_if(Registrations(), [this](const Registration& registration) {
    return registration.observer == observer_;
  });
}

void NotifyPrintJobEvent(PrintJobWorkerOwner& source,
                         const PrintJobEvent& event) {
  // Observers may come and go while they hear it: each one that is still
  // registered when its turn comes hears it once.
  const std::vector<Registration> snapshot = Registrations();
  for (const Registration& registration : snapshot) {
    if (registration.source && registration.source != &source) continue;
    const auto& now = Registrations();
    if (std::find(now.begin(), now.end(), registration) == now.end()) continue;
    registration.observer->OnPrintJobEvent(source, event);
  }
}

}  // namespace printing

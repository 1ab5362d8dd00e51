// The steps of a print job, broadcast to whoever watches that job or every
// job. Broadcasts are synchronous; an observer may remove any registration,
// its own included, while it hears one. UI thread.

#pragma once

#include <memory>
#include <vector>

namespace printing {

class PrintedDocument;
class PrintedPage;
class PrintJobWorkerOwner;

struct PrintJobEvent {
  enum Type {
    NEW_DOC = 3,
    NEW_PAGE = 4,
    PAGE_DONE = 5,
    DOC_DONE = 6,
    JOB_DONE = 7,
    FAILED = 9,
  };

  Type type;
  // Either may be null.
  std::shared_ptr<PrintedDocument> document;
  std::shared_ptr<PrintedPage> page;
};

class PrintJobEventObserver {
 public:
  virtual void OnPrintJobEvent(PrintJobWorkerOwner& source,
                               const PrintJobEvent& event) = 0;

 protected:
  ~PrintJobEventObserver() = default;
};

// The registrations of one observer, dropped with it.
class PrintJobEventRegistrar {
 public:
  explicit PrintJobEventRegistrar(PrintJobEventObserver* observer)
      : observer_(observer) {}
  PrintJobEventRegistrar(const PrintJobEventRegistrar&) = delete;
  ~PrintJobEventRegistrar() { RemoveAll(); }

  // The events of `source`, or of every source when it is null.
  void Add(const PrintJobWorkerOwner* source);
  void RemoveAll();

 private:
  PrintJobEventObserver* const observer_;
};

void NotifyPrintJobEvent(PrintJobWorkerOwner& source,
                         const PrintJobEvent& event);

}  // namespace printing

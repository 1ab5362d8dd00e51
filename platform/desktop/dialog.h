// A dialog that is shown once and never blocks the thread; a subclass tells the
// user's answer afterwards. Destroying it takes it off the screen without a
// call back. UI thread.

#pragma once

#include <memory>

#include "platform/base/task_runner.h"
#include "platform/desktop/view.h"

namespace desktop {

class Dialog {
 public:
  Dialog(const Dialog&) = delete;
  virtual ~Dialog();

  // The window around `parent`, if any, takes no input meanwhile; all other
  // windows and dialogs do. The dialog closes unanswered if that window is
  // destroyed, and at once if there is no display. `on_closed` may destroy it.
  void Show(View* parent, base::Closure on_closed);

 protected:
  Dialog();

  // Makes the GtkDialog.
  virtual View* Build() = 0;
  // Notes the answer that a GTK response stands for. False keeps the dialog.
  virtual bool OnResponse(int response) = 0;

  // Null unless the dialog is on the screen.
  View* view() const;
  void Close();

 private:
  class Window;

  std::unique_ptr<Window> window_;
  base::Closure on_closed_;
};

}  // namespace desktop
